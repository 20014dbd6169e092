#include <gtest/gtest.h>

#include <vector>

#include "eventually.h"
#include "process_terminator.h"
#include "temp_folder.h"
#include "terminator_case.h"
#include "windows_child_programs.h"

namespace installer {
namespace {

constexpr DWORD kEnded = 0;  // the status the terminator gives
constexpr DWORD kRunning = STILL_ACTIVE;

// Once the programs the terminator had to end are gone, one that it wrongly ended with them would
// be gone too, or within this.
constexpr DWORD kShortWait = 300;

// A copy of a harmless program, running from `path` in the case's folder, which the terminator
// must end or not.
struct Copy {
    const char* path;
    bool ended;
};

const TerminatorCase<Copy> kCases[] = {
    {"EveryCopyNamedLikeItInAnyLetterCaseAndNoOther",
     "Dravelin.tmp",
     {{"Dravelin.tmp", true},
      {"a/DRAVELIN.TMP", true},
      {"b/dravelin.tmp", true},
      {"Dravelin.tmpx", false},
      {"Dravelin.tm", false},
      {"Dravelin.tmp.exe", false},
      {"DRÀVELIN.TMP", false}}},  // only a to z fold
    {.test = "ANameWithAFolderMatchesWholePaths",
     .name = "Dravelin.tmp",
     .copies = {{"Dravelin.tmp", true}, {"other/Dravelin.tmp", false}},
     .inFolder = true},
    {"NoCopy", "Dravelin.tmp", {}},
};

class ProcessTerminatorWindowsCase : public testing::TestWithParam<TerminatorCase<Copy>> {};

TEST_P(ProcessTerminatorWindowsCase, EndsTheCopiesNamedSoAndNoOther) {
    const TerminatorCase<Copy>& c = GetParam();
    TempFolder folder;
    WindowsChildPrograms children;
    int toEnd = 0;
    for (const Copy& copy : c.copies) {
        const std::filesystem::path path = folder.path() / copy.path;
        std::filesystem::create_directories(path.parent_path());
        children.Start(IDLE_PROGRAM, path.string());
        toEnd += copy.ended;
    }
    ASSERT_TRUE(Eventually([&] { return children.AllListed(); }));

    const std::string name =
        c.inFolder ? (folder.path() / c.name).make_preferred().string() : c.name;
    EXPECT_EQ(TerminateProcessByName(name), toEnd);
    // Those it had to end first: by the time they are gone, one it wrongly ended is gone too.
    for (const bool ended : {true, false}) {
        for (std::size_t i = 0; i < c.copies.size(); ++i) {
            if (c.copies[i].ended != ended) continue;
            EXPECT_EQ(ended ? children.ExitStatus(i) : children.ExitStatus(i, kShortWait),
                      ended ? kEnded : kRunning)
                << c.copies[i].path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProcessTerminatorWindows, ProcessTerminatorWindowsCase,
                         testing::ValuesIn(kCases), kTerminatorCaseName);

// The caller's own executable carries the name it looks for, and is still never ended.
TEST(ProcessTerminatorWindows, TheCallerSurvives) {
    TempFolder folder;
    WindowsChildPrograms children;
    const auto caller =
        children.Start(TERMINATE_BY_NAME, folder / "Selfcheck.tmp", "Selfcheck.tmp");
    EXPECT_EQ(children.ExitStatus(caller), 1u) << "1: survived, no other process matched";
}

}  // namespace
}  // namespace installer
