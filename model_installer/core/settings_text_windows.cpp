#include <windows.h>

#include "settings_text.h"
#include "wide_text.h"

namespace installer {

// A byte the code page does not define becomes the character the system maps it to, as every
// other program on the machine reads it.
std::string AnsiText(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(),
                          static_cast<int>(wide.size()));
    return Utf8(wide);
}

std::string AnsiName() { return "ANSI (página de código " + std::to_string(::GetACP()) + ")"; }

}  // namespace installer
