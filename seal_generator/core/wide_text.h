#pragma once

#include <string>
#include <string_view>

namespace seal {

// Paths and messages travel through the program as UTF-8 and meet Windows as UTF-16, so that a
// name in any script survives the trip both ways.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace seal
