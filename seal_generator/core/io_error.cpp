/*
 * Turns the system code of a failed file step into the error the user sees, with UserCodeFor
 * choosing between a fixed text and the system's own.
 */
#include "io_error.h"

#include "system_error.h"

namespace seal {

Error UserIoError(int code) {
    switch (code) {
        case kIoFileNotFound:
            return Error("File not found", code);
        case kIoInvalidFilename:
            return Error("Invalid filename", code);
        case kIoTooManyOpenFiles:
            return Error("Too many open files", code);
        case kIoAccessDenied:
            return Error("File access denied", code);
        case kIoDiskFull:
            return Error("Disk full", code);
        default:
            return Error("I/O error " + std::to_string(code), code);
    }
}

Error IoError(int err) {
    // On Linux, ENOSPC becomes 101 with "Disk full"; zero means no match, and the code goes
    // through unchanged.
    if (const int code = UserCodeFor(err)) return UserIoError(code);
    return Error(platform::SystemErrorText(err), err);
}

}  // namespace seal
