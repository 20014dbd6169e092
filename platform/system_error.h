#pragma once

#include <string>
#include <system_error>

namespace platform {

// The system's error codes (errno on Linux, GetLastError() on Windows) told in the system's own
// words. An error of this category says only that: the what() of std::system_error(code,
// SystemCategory()) is the system's text alone, as a user is to read it.
const std::error_category& SystemCategory();

// The system's own text for one of its error codes, without the line break and full stop that
// Windows ends it with.
std::string SystemErrorText(int code);

// The failure of the system call that has just failed, as std::system_error of SystemCategory(),
// its code taken before anything else can change it.
[[noreturn]] void ThrowLastError();

}  // namespace platform
