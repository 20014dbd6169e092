#include "executable_path.h"
#include "module_path_windows.h"
#include "system_error.h"
#include "wide_text.h"

namespace platform {

const char kPathSeparators[] = "\\/";

std::string PathInFolder(const std::string& folder, std::string_view name) {
    return folder + '\\' + std::string(name);
}

std::wstring ModulePath(HMODULE module) {
    // A path may be longer than MAX_PATH; the call says so by filling the whole buffer.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) ThrowLastError();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string ExecutablePath() { return Utf8(ModulePath(nullptr)); }

}  // namespace platform
