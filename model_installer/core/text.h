#pragma once

#include <string>
#include <string_view>

namespace installer {

// Removes every byte up to 0x20 (blanks and control characters) from both ends.
std::string_view Trim(std::string_view text);

// ASCII case only: the settings files are 8-bit text, and bytes from 0x80 up stay as they are.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace installer
