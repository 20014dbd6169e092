#include "io_error.h"

#include <cerrno>
#include <cstring>

namespace seal {

int IoCodeFromErrno(int err) {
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
            return err;
    }
}

std::string IoErrorMessage(int code) {
    switch (code) {
        case 2:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        case 100:
            return "Read beyond end of file";
        case 101:
            return "Disk full";
        case 106:
            return "Invalid numeric input";
        default:
            return "I/O error " + std::to_string(code);
    }
}

Error IoError(int err) {
    const int code = IoCodeFromErrno(err);
    return Error(IoErrorMessage(code), code);
}

std::string SystemErrorText(int err) { return std::strerror(err); }

}  // namespace seal
