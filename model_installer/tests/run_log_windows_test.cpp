// Where the run's log goes on Windows: beside the program, else in the user's local application
// data, in a folder made for it.
#include <windows.h>

#include <gtest/gtest.h>

#include "executable_path.h"
#include "run_log.h"
#include "wide_text.h"

namespace installer {
namespace {

TEST(RunLogWindows, BesideTheProgramThenTheLocalApplicationData) {
    const auto folders = RunLogFolders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].path, platform::ExecutableFolder());
    EXPECT_FALSE(folders[0].makeIfMissing);
    wchar_t local[MAX_PATH];
    ASSERT_GT(::GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH), 0u);
    EXPECT_EQ(folders[1].path, platform::Utf8(local) + "\\Quilvane RW Tools\\Dravelin");
    EXPECT_TRUE(folders[1].makeIfMissing);
}

}  // namespace
}  // namespace installer
