#pragma once

#include <string>

namespace seal {

// The file name of the running program's executable, without its folder.
std::string ExecutableName();

}  // namespace seal
