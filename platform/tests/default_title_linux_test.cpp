#include <gtest/gtest.h>

#include "default_title.h"

namespace platform {
namespace {

// A backslash is a character of a Linux file name like any other.
TEST(DefaultTitle, OnlySlashesSeparateFolders) {
    EXPECT_EQ(DefaultTitle("/opt/Pasta\\SELVOR.EXE"), "Pasta\\selvor");
}

}  // namespace
}  // namespace platform
