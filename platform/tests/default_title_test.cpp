#include "default_title.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "executable_path.h"

namespace platform {
namespace {

TEST(DefaultTitle, FromTheExecutablesFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Selvor", "Selvor"},
        {"SELVOR.EXE", "Selvor"},
        {"selvor.tmp.bin", "selvor"},
        {"/opt/quilvane.rw/DRAVELIN", "Dravelin"},
        {"/opt/quilvane.rw/.oculto", ""},
        {"ÁREA.EXE", "Área"},
        {"", ""},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(DefaultTitle(path), title) << path;
    // The running program's own, without its folder (whose name may hold dots too).
    EXPECT_EQ(DefaultTitle(), "platform_tests");
    EXPECT_EQ(std::filesystem::u8path(ExecutableFolder()),
              std::filesystem::u8path(ExecutablePath()).parent_path());
}

}  // namespace
}  // namespace platform
