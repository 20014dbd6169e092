#include "seal_run.h"

#include <gtest/gtest.h>

namespace seal {
namespace {

TEST(SealRun, DefaultTitleFromTheExecutableName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/lib/quilvane/Selvor", "Selvor"},
        {"/opt/SELVOR.EXE", "Selvor"},
        {"selvor.tmp.bin", "selvor"},
        {"/a.b/Dravelin", "Dravelin"},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(DefaultTitle(path), title) << path;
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
