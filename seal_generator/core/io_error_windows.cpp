#include <windows.h>

#include "io_error.h"

namespace seal {

// The system's codes for the files' commonest failures are the user's codes themselves; only a
// full disk has numbers of its own.
int UserCodeFor(int err) {
    switch (err) {
        case ERROR_FILE_NOT_FOUND:
            return kIoFileNotFound;
        case ERROR_PATH_NOT_FOUND:
            return kIoInvalidFilename;
        case ERROR_TOO_MANY_OPEN_FILES:
            return kIoTooManyOpenFiles;
        case ERROR_ACCESS_DENIED:
            return kIoAccessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return kIoDiskFull;
        default:
            return 0;
    }
}

}  // namespace seal
