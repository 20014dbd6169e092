#pragma once

#include <string>
#include <vector>

namespace platform {

// The arguments after the program's own name, split by the rules every Windows program's command
// line follows (quotes and backslashes), in UTF-8.
std::vector<std::string> CommandArguments();

}  // namespace platform
