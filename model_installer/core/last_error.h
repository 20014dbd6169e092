#pragma once

#include <string>

namespace installer {

// Throws installer::Error saying that `what` failed, with the code the system gave for it
// (GetLastError), taken before anything else can change it.
[[noreturn]] void ThrowLastError(const std::string& what);

}  // namespace installer
