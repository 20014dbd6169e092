#pragma once

#include <windows.h>

#include <string>

namespace platform {

// The file a loaded module came from; null stands for the running program's executable. Throws
// std::system_error of SystemCategory() when the system cannot tell it.
std::wstring ModulePath(HMODULE module);

}  // namespace platform
