#include "settings_text.h"

namespace installer {

// Linux has no ANSI code page: file names and settings are bytes, kept as they are.
std::string AnsiText(std::string_view bytes) { return std::string(bytes); }

std::string AnsiName() { return "ANSI (bytes mantidos como estão)"; }

}  // namespace installer
