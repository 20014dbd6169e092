#include <windows.h>

#include "settings_text.h"
#include "wide_text.h"

namespace installer {

// A byte the code page does not define becomes the character the system maps it to, as every
// other program on the machine reads it.
std::string AnsiText(std::string_view bytes) {
    return platform::Utf8(platform::WideFromCodePage(bytes, CP_ACP));
}

std::string AnsiName() { return "ANSI (página de código " + std::to_string(::GetACP()) + ")"; }

}  // namespace installer
