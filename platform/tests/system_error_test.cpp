#include "system_error.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// An error of the system's reads as the system's own text alone, as the boxes show it; its code
// stays the system's. 2 is "no such file" on both systems.
TEST(SystemError, ReadsAsTheSystemsOwnText) {
    const std::string text = SystemErrorText(2);
    EXPECT_FALSE(text.empty());
    const std::system_error error(2, SystemCategory());
    EXPECT_EQ(error.what(), text);
    EXPECT_EQ(error.code().value(), 2);
}

}  // namespace
}  // namespace platform
