#include "seal_run.h"

#include <gtest/gtest.h>

#include "executable_name.h"

namespace seal {
namespace {

TEST(SealRun, DefaultTitleFromTheExecutableName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Selvor", "Selvor"},
        {"SELVOR.EXE", "Selvor"},
        {"selvor.tmp.bin", "selvor"},
    };
    for (const auto& [name, title] : cases) EXPECT_EQ(DefaultTitle(name), title) << name;
    // The running program's own name, without its folder (whose name may hold dots too).
    EXPECT_EQ(DefaultTitle(ExecutableName()), "seal_core_tests");
}

TEST(SealRun, ErrorBoxAddsAFullStopAfterLettersOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"File access denied", "File access denied."},
        {"I/O error 21", "I/O error 21."},
        {"Disk full.", "Disk full."},
        {"Pronto!", "Pronto!"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

}  // namespace
}  // namespace seal
