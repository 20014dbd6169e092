/*
 * Words errno codes through strerror and throws the current errno as std::system_error.
 */
#include <cerrno>
#include <cstring>

#include "system_error.h"

namespace platform {

std::string SystemErrorText(int code) { return std::strerror(code); }

void ThrowLastError() { throw std::system_error(errno, SystemCategory()); }

}  // namespace platform
