#pragma once

#include <string>
#include <string_view>

namespace platform {

// The running program's executable file, by its full path (UTF-8 on Windows). Throws
// std::system_error of SystemCategory() when the system cannot tell it.
std::string ExecutablePath();

// The folder of the running program's executable, without a separator at its end: what a program
// keeps beside itself lies there. Throws as ExecutablePath does.
std::string ExecutableFolder();

// What separates the folders of a path: "/" on Linux; "\" and "/" on Windows.
extern const char kPathSeparators[];

// The file `name` in `folder`, joined with this platform's own separator, so that a path the log
// shows is written as the technician writes it: "C:\Quilvane\dbxdrivers.ini".
std::string PathInFolder(const std::string& folder, std::string_view name);

// `path` without its folder: what follows its last separator.
std::string_view FileNameOf(std::string_view path);

}  // namespace platform
