#include "file_failures.h"

#include <gtest/gtest.h>

#include "full_path.h"
#include "io_error.h"
#include "system_error.h"

namespace seal {
namespace {

// Only a write that stored nothing reads as a full disk; a failed call that left no error code
// (0) shows the system's text for it, like any other code that is not the user's.
TEST(FileFailures, EachStepAndErrorReadsAsItsOwnText) {
    const std::string path = "seal.bin";
    const std::string zeroText = platform::SystemErrorText(0);
    const struct {
        WriteStep step;
        int err;
        std::string scratch, seal;
    } cases[] = {
        {WriteStep::kWrite, kNothingStored, "Disk full", "Stream write error"},
        {WriteStep::kWrite, 0, zeroText, "Stream write error: " + zeroText},
        {WriteStep::kClose, 0, zeroText, "Stream write error: " + zeroText},
        {WriteStep::kCreate, 0, zeroText,
         "Cannot create file \"" + FullPath(path) + "\". " + zeroText},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScratchFileFailure(c.step, c.err, path).what(), c.scratch) << c.err;
        EXPECT_EQ(SealFileFailure(c.step, c.err, path).what(), c.seal) << c.err;
    }
    EXPECT_NE(zeroText, "Disk full");
}

}  // namespace
}  // namespace seal
