#pragma once

#include <string>
#include <string_view>

namespace installer {

// The settings files are written with Notepad, which marks a UTF-8 file with a byte-order mark;
// a file without the mark is in the system's ANSI code page. One rule for every key, so that a
// path reads alike whichever key holds it.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// One line of a settings file as the core's text: on Windows UTF-8, converted from the ANSI code
// page unless the file is `utf8`; on Linux the bytes as they are.
std::string SettingsLineText(std::string_view line, bool utf8);

}  // namespace installer
