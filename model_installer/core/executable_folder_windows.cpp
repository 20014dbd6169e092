#include <windows.h>

#include "executable_folder.h"
#include "wide_text.h"

namespace installer {

std::string ExecutableFolder() {
    // A path may be longer than MAX_PATH; the call says so by filling the whole buffer.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8(path.substr(0, path.find_last_of(L"\\/")));
}

}  // namespace installer
