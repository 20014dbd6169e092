/*
 * Turns the calling thread's last error code into an Error.
 */
#include <windows.h>

#include "installer_error.h"
#include "last_error.h"

namespace installer {

void ThrowLastError(const std::string& what) {
    // Read before the message is built, since allocating could change it.
    const DWORD code = ::GetLastError();
    throw Error(what + " falhou com o erro " + std::to_string(code) + " do sistema");
}

}  // namespace installer
