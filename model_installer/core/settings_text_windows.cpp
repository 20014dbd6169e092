#include <windows.h>

#include "settings_text.h"
#include "wide_text.h"

namespace installer {

std::string SettingsLineText(std::string_view line, bool utf8) {
    if (utf8 || line.empty()) return std::string(line);
    const int size = static_cast<int>(line.size());
    std::wstring wide(::MultiByteToWideChar(CP_ACP, 0, line.data(), size, nullptr, 0), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, line.data(), size, wide.data(), static_cast<int>(wide.size()));
    return platform::Utf8(wide);
}

}  // namespace installer
