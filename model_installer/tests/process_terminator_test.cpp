#include "process_terminator.h"

#include <gtest/gtest.h>
#include <pwd.h>

#include <algorithm>
#include <vector>

#include "child_programs.h"
#include "temp_folder.h"
#include "terminator_case.h"

namespace installer {
namespace {

const std::string kHarmless = "/bin/sleep";

// A copy of a harmless program, running from `path` in the case's folder: whether the terminator
// must end it, whether its file is removed once it runs, whether another user runs it.
struct Copy {
    const char* path;
    bool ended;
    bool removed = false;
    bool theirs = false;
};

const TerminatorCase<Copy> kCases[] = {
    {"EveryCopyNamedLikeItInAnyLetterCase",
     "Dravelin.tmp",
     {{"Dravelin.tmp", true},
      {"a/DRAVELIN.TMP", true},
      {"b/dravelin.tmp", true},
      {"Dravelin.tmpx", false},
      {"Dravelin.tm", false}}},
    {"AccentedLettersInAnotherCase", "Dràvelin.tmp", {{"DRÀVELIN.TMP", false}}},
    {"AccentedLettersInTheSameCase", "DRÀvelin.tmp", {{"DRÀVELIN.TMP", true}}},
    {.test = "ANameWithAFolderMatchesWholePaths",
     .name = "Dravelin.tmp",
     .copies = {{"Dravelin.tmp", true}, {"other/Dravelin.tmp", false}},
     .inFolder = true},
    // The kernel marks a running program whose file was removed with " (deleted)" after its
    // path; a file may also bear that name itself, and is then another program.
    {"ADeletedFileIsToldApartFromANameEndingInDeleted",
     "Dravelin.tmp",
     {{.path = "Dravelin.tmp", .ended = true, .removed = true},
      {"Dravelin.tmp (deleted)", false},
      {.path = "gone/Dravelin.tmp (deleted)", .ended = false, .removed = true}}},
    // Run by root, it still ends only root's own processes.
    {"AnotherUsersCopyAlone",
     "Dravelin.tmp",
     {{.path = "theirs/Dravelin.tmp", .ended = false, .theirs = true}}},
    {"AnotherUsersCopyBesideOurs",
     "Dravelin.tmp",
     {{.path = "theirs/Dravelin.tmp", .ended = false, .theirs = true}, {"Dravelin.tmp", true}}},
    {"NoCopy", "Dravelin.tmp", {}},
};

class ProcessTerminatorCase : public testing::TestWithParam<TerminatorCase<Copy>> {};

TEST_P(ProcessTerminatorCase, EndsTheCopiesNamedSoAndNoOther) {
    const TerminatorCase<Copy>& c = GetParam();
    const passwd* nobody = ::getpwnam("nobody");
    const bool anotherUser =
        std::any_of(c.copies.begin(), c.copies.end(), [](const Copy& copy) { return copy.theirs; });
    if (anotherUser && (::getuid() != 0 || !nobody)) {
        GTEST_SKIP() << "needs root and the user nobody";
    }
    TempFolder folder;
    ChildPrograms children;
    std::vector<pid_t> pids;
    int toEnd = 0;
    for (const Copy& copy : c.copies) {
        const std::filesystem::path path = folder.path() / copy.path;
        std::filesystem::create_directories(path.parent_path());
        if (copy.theirs) {
            // The copy's folder must be open to the user who runs it.
            std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
            std::filesystem::permissions(path.parent_path(), std::filesystem::perms(0755));
            pids.push_back(children.StartAs(*nobody, kHarmless, path));
        } else {
            pids.push_back(children.Start(kHarmless, path));
        }
        if (copy.removed) std::filesystem::remove(path);
        toEnd += copy.ended;
    }

    EXPECT_EQ(TerminateProcessByName(c.inFolder ? folder / c.name : c.name), toEnd);
    // Those it had to end first: by the time they are gone, one it wrongly ended is gone too.
    for (const bool ended : {true, false}) {
        for (std::size_t i = 0; i < c.copies.size(); ++i) {
            if (c.copies[i].ended != ended) continue;
            EXPECT_TRUE(ended ? children.WasKilled(pids[i]) : children.IsRunning(pids[i]))
                << c.copies[i].path << (ended ? " was not killed" : " was ended");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProcessTerminator, ProcessTerminatorCase, testing::ValuesIn(kCases),
                         kTerminatorCaseName);

// The caller's own executable matches the name it looks for, and is still never ended.
TEST(ProcessTerminator, TheCallerSurvives) {
    TempFolder folder;
    ChildPrograms children;
    const std::string self = folder / "Selfcheck.tmp";
    const pid_t caller = children.Start(TERMINATE_BY_NAME, self, {"Selfcheck.tmp"}, false);
    int status = 0;
    ASSERT_EQ(::waitpid(caller, &status, 0), caller);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "1: survived, no other process matched";
}

}  // namespace
}  // namespace installer
