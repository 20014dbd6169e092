/*
 * Turns a failed write step and its system error code into the Error to throw, with one function
 * for each kind of file.
 */
#include "file_failures.h"

#include "full_path.h"
#include "io_error.h"
#include "system_error.h"

namespace seal {

Error ScratchFileFailure(WriteStep, int err, const std::string&) {
    if (err == kNothingStored) return UserIoError(kIoDiskFull);
    return IoError(err);
}

Error SealFileFailure(WriteStep step, int err, const std::string& path) {
    if (step == WriteStep::kCreate) {
        return Error(
            "Cannot create file \"" + FullPath(path) + "\". " + platform::SystemErrorText(err),
            err);
    }
    // kNothingStored is no system error code, so it is handled before any system text is looked
    // up.
    if (err == kNothingStored) return Error("Stream write error");
    return Error("Stream write error: " + platform::SystemErrorText(err), err);
}

}  // namespace seal
