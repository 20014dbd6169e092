#pragma once

#include <string>

namespace installer {

// The folder of the running executable, without a trailing "/"; the settings files and the
// driver library lie there.
std::string ExecutableFolder();

// The running executable's file name, without its folder ("Dravelin.exe").
std::string ExecutableFileName();

}  // namespace installer
