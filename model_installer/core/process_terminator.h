#pragma once

#include <string>

namespace installer {

// Ends, by force, every running process whose executable matches `name`: its file name, or its
// whole path when `name` holds a folder separator ("/" on Linux; "\" or ":" on Windows). Letters
// a to z match in either case; every other character must be identical. Only the calling user's
// processes are looked at (on Windows, only those of its login session too); the calling process
// is never ended, and a process that cannot be looked at is left alone. Returns how many processes
// it ended.
int TerminateProcessByName(const std::string& name);

}  // namespace installer
