#include <gtest/gtest.h>

#include <cerrno>

#include "io_error.h"

namespace seal {
namespace {

// Only the errno values the user's codes stand for show the codes' texts; every other shows the
// system's own reason, whatever its number (EIO is 5, the number of "File access denied").
TEST(IoError, MappedErrorsShowTheirCodeOthersTheSystemsReason) {
    const struct {
        int err;
        const char* message;
        int code;
    } cases[] = {
        {ENOENT, "File not found", 2},      {ENAMETOOLONG, "Invalid filename", 3},
        {EMFILE, "Too many open files", 4}, {ENFILE, "Too many open files", 4},
        {EACCES, "File access denied", 5},  {EPERM, "File access denied", 5},
        {EROFS, "File access denied", 5},   {ENOSPC, "Disk full", 101},
        {EDQUOT, "Disk full", 101},         {EFBIG, "Disk full", 101},
        {ESRCH, "No such process", ESRCH},  {EINTR, "Interrupted system call", EINTR},
        {EIO, "Input/output error", EIO},   {ENETUNREACH, "Network is unreachable", ENETUNREACH},
        {EISDIR, "Is a directory", EISDIR},
    };
    for (const auto& c : cases) {
        const Error error = IoError(c.err);
        EXPECT_STREQ(error.what(), c.message) << c.err;
        EXPECT_EQ(error.code(), c.code) << c.err;
    }
}

}  // namespace
}  // namespace seal
