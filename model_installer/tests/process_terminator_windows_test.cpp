#include <gtest/gtest.h>

#include "eventually.h"
#include "process_terminator.h"
#include "temp_folder.h"
#include "windows_child_programs.h"

namespace installer {
namespace {

constexpr DWORD kEnded = 0;  // the status the terminator gives
constexpr DWORD kRunning = STILL_ACTIVE;

// Once the programs the terminator had to end are gone, one that it wrongly ended with them would
// be gone too, or within this.
constexpr DWORD kShortWait = 300;

TEST(ProcessTerminatorWindows, EndsEveryCopyNamedLikeItInAnyLetterCaseAndNoOther) {
    TempFolder folder;
    WindowsChildPrograms children;
    std::filesystem::create_directory(folder.path() / "a");
    std::filesystem::create_directory(folder.path() / "b");
    const struct {
        const char* path;
        DWORD status;
    } cases[] = {
        {"Dravelin.tmp", kEnded},    {"a/DRAVELIN.TMP", kEnded}, {"b/dravelin.tmp", kEnded},
        {"Dravelin.tmpx", kRunning}, {"Dravelin.tm", kRunning},  {"Dravelin.tmp.exe", kRunning},
        {"DRÀVELIN.TMP", kRunning},  // only a to z fold
    };
    std::vector<std::size_t> started;
    for (const auto& c : cases) started.push_back(children.Start(IDLE_PROGRAM, folder / c.path));
    ASSERT_TRUE(Eventually([&] { return children.AllListed(); }));

    EXPECT_TRUE(TerminateProcessByName("Dravelin.tmp"));
    for (const DWORD status : {kEnded, kRunning}) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            if (cases[i].status != status) continue;
            const DWORD seen = status == kRunning ? children.ExitStatus(started[i], kShortWait)
                                                  : children.ExitStatus(started[i]);
            EXPECT_EQ(seen, status) << cases[i].path;
        }
    }
}

TEST(ProcessTerminatorWindows, ANameWithAFolderMatchesWholePaths) {
    TempFolder folder;
    WindowsChildPrograms children;
    std::filesystem::create_directory(folder.path() / "other");
    const auto here = children.Start(IDLE_PROGRAM, folder / "Dravelin.tmp");
    const auto there = children.Start(IDLE_PROGRAM, folder / "other/Dravelin.tmp");
    ASSERT_TRUE(Eventually([&] { return children.AllListed(); }));
    const std::string windowsPath = (folder.path() / "Dravelin.tmp").make_preferred().string();
    EXPECT_TRUE(TerminateProcessByName(windowsPath));
    EXPECT_EQ(children.ExitStatus(here), kEnded);
    EXPECT_EQ(children.ExitStatus(there, kShortWait), kRunning);
}

TEST(ProcessTerminatorWindows, NoMatchEndsNothingAndTheCallerSurvives) {
    EXPECT_FALSE(TerminateProcessByName("Dravelin.tmp"));
    // The caller's own executable carries the name it looks for, and is still never ended.
    TempFolder folder;
    WindowsChildPrograms children;
    const auto caller =
        children.Start(TERMINATE_BY_NAME, folder / "Selfcheck.tmp", "Selfcheck.tmp");
    EXPECT_EQ(children.ExitStatus(caller), 1u) << "1: survived, no other process matched";
}

}  // namespace
}  // namespace installer
