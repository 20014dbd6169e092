#pragma once

#include <string>
#include <string_view>

namespace platform {

// The title the platform gives a program that sets none: its executable's file name without its
// folder, cut at its first dot, every character after the first in lower case ("Selvor" for
// "C:\Apps\SELVOR.EXE"). Only ASCII letters change case.
std::string DefaultTitle(std::string_view executablePath);

// The running program's default title; empty where the system cannot tell its executable's path,
// as the platform's own would be. It captions the boxes that report failures, so it does not fail.
std::string DefaultTitle();

}  // namespace platform
