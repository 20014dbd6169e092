#include "settings_text.h"

namespace installer {

// Linux has no ANSI code page: file names and settings are bytes, kept as they are.
std::string SettingsLineText(std::string_view line, bool /*utf8*/) { return std::string(line); }

}  // namespace installer
