#include "process_terminator.h"

#include <gtest/gtest.h>
#include <pwd.h>

#include "child_programs.h"
#include "temp_folder.h"

namespace installer {
namespace {

const std::string kHarmless = "/bin/sleep";

TEST(ProcessTerminator, EndsEveryCopyNamedLikeItInAnyLetterCase) {
    TempFolder folder;
    ChildPrograms children;
    std::filesystem::create_directory(folder.path() / "a");
    std::filesystem::create_directory(folder.path() / "b");
    const pid_t same = children.Start(kHarmless, folder / "Dravelin.tmp");
    const pid_t upper = children.Start(kHarmless, folder / "a/DRAVELIN.TMP");
    const pid_t lower = children.Start(kHarmless, folder / "b/dravelin.tmp");
    const pid_t longer = children.Start(kHarmless, folder / "Dravelin.tmpx");
    const pid_t shorter = children.Start(kHarmless, folder / "Dravelin.tm");

    EXPECT_TRUE(TerminateProcessByName("Dravelin.tmp"));

    EXPECT_TRUE(children.WasKilled(same));
    EXPECT_TRUE(children.WasKilled(upper));
    EXPECT_TRUE(children.WasKilled(lower));
    EXPECT_TRUE(children.IsRunning(longer));
    EXPECT_TRUE(children.IsRunning(shorter));
}

TEST(ProcessTerminator, AccentedLettersMustMatchExactly) {
    TempFolder folder;
    ChildPrograms children;
    const pid_t accented = children.Start(kHarmless, folder / "DRÀVELIN.TMP");
    EXPECT_FALSE(TerminateProcessByName("Dràvelin.tmp"));
    EXPECT_TRUE(children.IsRunning(accented));
    EXPECT_TRUE(TerminateProcessByName("DRÀvelin.tmp"));
    EXPECT_TRUE(children.WasKilled(accented));
}

TEST(ProcessTerminator, ANameWithAFolderMatchesWholePaths) {
    TempFolder folder;
    ChildPrograms children;
    std::filesystem::create_directory(folder.path() / "other");
    const pid_t here = children.Start(kHarmless, folder / "Dravelin.tmp");
    const pid_t there = children.Start(kHarmless, folder / "other/Dravelin.tmp");
    EXPECT_TRUE(TerminateProcessByName(folder / "Dravelin.tmp"));
    EXPECT_TRUE(children.WasKilled(here));
    EXPECT_TRUE(children.IsRunning(there));
}

// The kernel marks a running program whose file was removed with " (deleted)" after its path; a
// file may also bear that name itself, and is then another program.
TEST(ProcessTerminator, ADeletedFileIsToldApartFromANameEndingInDeleted) {
    TempFolder folder;
    ChildPrograms children;
    std::filesystem::create_directory(folder.path() / "gone");
    const pid_t removed = children.Start(kHarmless, folder / "Dravelin.tmp");
    std::filesystem::remove(folder / "Dravelin.tmp");
    const pid_t named = children.Start(kHarmless, folder / "Dravelin.tmp (deleted)");
    const pid_t namedAndRemoved = children.Start(kHarmless, folder / "gone/Dravelin.tmp (deleted)");
    std::filesystem::remove(folder / "gone/Dravelin.tmp (deleted)");

    EXPECT_TRUE(TerminateProcessByName("Dravelin.tmp"));
    EXPECT_TRUE(children.WasKilled(removed));
    EXPECT_TRUE(children.IsRunning(named));
    EXPECT_TRUE(children.IsRunning(namedAndRemoved));
}

// Run by root, it still ends only root's own processes.
TEST(ProcessTerminator, AnotherUsersProcessIsLeftRunning) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::getuid() != 0 || !nobody) GTEST_SKIP() << "needs root and the user nobody";
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "theirs");
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(folder.path() / "theirs", std::filesystem::perms(0755));
    ChildPrograms children;
    const pid_t theirs = children.StartAs(*nobody, kHarmless, folder / "theirs/Dravelin.tmp");
    EXPECT_FALSE(TerminateProcessByName("Dravelin.tmp"));
    const pid_t ours = children.Start(kHarmless, folder / "Dravelin.tmp");
    EXPECT_TRUE(TerminateProcessByName("Dravelin.tmp"));
    EXPECT_TRUE(children.WasKilled(ours));
    EXPECT_TRUE(children.IsRunning(theirs));
}

TEST(ProcessTerminator, NoMatchEndsNothingAndTheCallerSurvives) {
    EXPECT_FALSE(TerminateProcessByName("Dravelin.tmp"));
    // The caller's own executable matches its own name, and is still never ended.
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
