#include "io_error.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace seal {
namespace {

struct UserCode {
    int code;
    const char* text;
};

// The code and text the user knows for an errno value, where one stands for it.
std::optional<UserCode> UserCodeFor(int err) {
    switch (err) {
        case ENOENT:
            return UserCode{kIoFileNotFound, "File not found"};
        case ENAMETOOLONG:
            return UserCode{kIoInvalidFilename, "Invalid filename"};
        case EMFILE:
        case ENFILE:
            return UserCode{kIoTooManyOpenFiles, "Too many open files"};
        case EACCES:
        case EPERM:
        case EROFS:
            return UserCode{kIoAccessDenied, "File access denied"};
        // A file-size limit stops a write short, just as a full disk does.
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return UserCode{kIoDiskFull, "Disk full"};
        default:
            return std::nullopt;
    }
}

}  // namespace

Error IoError(int err) {
    if (const auto user = UserCodeFor(err)) return Error(user->text, user->code);
    return Error(SystemErrorText(err), err);
}

std::string SystemErrorText(int err) { return std::strerror(err); }

}  // namespace seal
