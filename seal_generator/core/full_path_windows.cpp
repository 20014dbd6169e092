#include <windows.h>

#include "full_path.h"
#include "wide_text.h"

namespace seal {

std::string FullPath(const std::string& path) {
    const std::wstring wide = platform::Wide(path);
    // This size counts the terminating null, the second call's length does not: for "C:\a.txt" 9,
    // then 8.
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    // The current folder may have changed between the calls and need a larger buffer.
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return platform::Utf8(full);
}

}  // namespace seal
