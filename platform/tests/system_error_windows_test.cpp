#include <windows.h>

#include <gtest/gtest.h>

#include "system_error.h"

namespace platform {
namespace {

// FormatMessageW's sentences, without the full stop and line break it ends them with.
TEST(SystemError, TextsAreTheSystemsOwnSentences) {
    for (const int code : {ERROR_ACCESS_DENIED, ERROR_PATH_NOT_FOUND, ERROR_SHARING_VIOLATION}) {
        const std::string text = SystemErrorText(code);
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find("System error"), std::string::npos) << text;
        EXPECT_GT(static_cast<unsigned char>(text.back()), '.') << text;
    }
}

}  // namespace
}  // namespace platform
