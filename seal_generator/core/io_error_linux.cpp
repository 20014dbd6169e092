#include <cerrno>

#include "io_error.h"

namespace seal {

int UserCodeFor(int err) {
    switch (err) {
        case ENOENT:
            return kIoFileNotFound;
        case ENAMETOOLONG:
            return kIoInvalidFilename;
        case EMFILE:
        case ENFILE:
            return kIoTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
            return kIoAccessDenied;
        // A file-size limit stops a write short, just as a full disk does.
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kIoDiskFull;
        default:
            return 0;
    }
}

}  // namespace seal
