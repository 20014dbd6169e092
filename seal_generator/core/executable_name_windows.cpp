#include <windows.h>

#include "executable_name.h"
#include "wide_text.h"

namespace seal {

std::string ExecutableName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // cut off: a longer path than the buffer took
    }
    return Utf8(path.substr(path.find_last_of(L"\\/") + 1));
}

}  // namespace seal
