#include <windows.h>

#include <gtest/gtest.h>

#include "io_error.h"
#include "system_error.h"

namespace seal {
namespace {

// The system's codes for the commonest failures are the user's own; every other shows the
// system's reason, whatever its number (101 is also a code of the system's own).
TEST(IoError, MappedErrorsShowTheirCodeOthersTheSystemsReason) {
    const struct {
        int err;
        const char* message;  // nullptr: the system's own text
        int code;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, "File not found", 2},
        {ERROR_PATH_NOT_FOUND, "Invalid filename", 3},
        {ERROR_TOO_MANY_OPEN_FILES, "Too many open files", 4},
        {ERROR_ACCESS_DENIED, "File access denied", 5},
        {ERROR_DISK_FULL, "Disk full", 101},
        {ERROR_HANDLE_DISK_FULL, "Disk full", 101},
        {ERROR_SHARING_VIOLATION, nullptr, ERROR_SHARING_VIOLATION},
        {ERROR_EXCL_SEM_ALREADY_OWNED, nullptr, ERROR_EXCL_SEM_ALREADY_OWNED},
        {ERROR_CANT_ACCESS_FILE, nullptr, ERROR_CANT_ACCESS_FILE},
    };
    for (const auto& c : cases) {
        const Error error = IoError(c.err);
        EXPECT_EQ(error.what(), c.message ? c.message : platform::SystemErrorText(c.err)) << c.err;
        EXPECT_EQ(error.code(), c.code) << c.err;
    }
}

}  // namespace
}  // namespace seal
