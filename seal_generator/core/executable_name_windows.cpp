#include <windows.h>

#include "executable_name.h"
#include "wide_text.h"

namespace seal {
namespace {

std::wstring ExecutablePath() {
    // A path may be longer than MAX_PATH; the call says so by filling the whole buffer.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::string ExecutableName() {
    const std::wstring path = ExecutablePath();
    return Utf8(path.substr(path.find_last_of(L"\\/") + 1));
}

}  // namespace seal
