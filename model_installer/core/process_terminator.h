#pragma once

#include <string>

namespace installer {

// Ends, by force, every running process whose executable matches `name`: its file name, or its
// whole path when `name` holds a "/". Letters a to z match in either case; every other character
// must be identical. Only the calling user's processes are looked at; the calling process is never
// ended, and a process that cannot be looked at is left alone. True when any process matched.
bool TerminateProcessByName(const std::string& name);

}  // namespace installer
