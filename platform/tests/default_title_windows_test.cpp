/*
 * Checks DefaultTitle on Windows paths with backslashes, slashes and both mixed.
 */
#include <gtest/gtest.h>

#include "default_title.h"

namespace platform {
namespace {

// Windows takes either slash between folders.
TEST(DefaultTitle, BothSlashesSeparateFolders) {
    // The dots in "Pasta.v2" and "rw.tools" must not cut the title, which ends at the file name's
    // first dot.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Pasta.v2\\SELVOR.EXE", "Selvor"},
        {"C:/Pasta.v2/Dravelin.exe", "Dravelin"},
        {"\\\\servidor\\rw.tools/Pacote\\DRAVELIN.EXE", "Dravelin"},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(DefaultTitle(path), title) << path;
}

}  // namespace
}  // namespace platform
