#pragma once

#include <string>
#include <string_view>

namespace installer {

// The folder of the running executable, without a trailing "/"; the settings files and the
// driver library lie there.
std::string ExecutableFolder();

// The running executable's file name, without its folder ("Dravelin.exe").
std::string ExecutableFileName();

// The file `name` in `folder`, joined with this platform's separator, so that a path the log
// shows is written as the technician writes it: "C:\Quilvane\dbxdrivers.ini".
std::string PathInFolder(const std::string& folder, std::string_view name);

}  // namespace installer
