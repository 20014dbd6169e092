/*
 * Checks that the lock taken by SingleInstance is exclusive within one session, comes free when
 * its holder ends or is killed, and reports kUnavailable when it cannot be set up. A forked child
 * plays the other copy: one pipe tells the parent how the child's attempt ended, and closing a
 * second pipe tells the child to go. The later tests steer the choice of lock folder through
 * environment variables that are put back afterwards. They then look at the files to see which
 * folder was used.
 */
#include "single_instance.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "temp_folder.h"

namespace installer {
namespace {

using Result = SingleInstance::Result;

// A second copy, in a child process that holds its lock until told to go.
class OtherCopy {
  public:
    OtherCopy(const std::string& folder, const std::string& session) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(go_), 0);
        pid_ = ::fork();
        // The lock is created after the fork, so it belongs to the child alone and the parent can
        // compete for it.
        if (pid_ == 0) {
            ::close(go_[1]);  // so that the parent's close is the end of the pipe
            ::close(ready[0]);
            SingleInstance lock(folder, "OneCopyMutex", session);
            const char result = lock.TryAcquire() == Result::kAcquired ? 'A' : 'N';
            if (::write(ready[1], &result, 1) != 1) ::_exit(2);
            char c;
            // Nothing is ever written to this pipe. The read returns 0 once the parent closes its
            // end, and _exit then skips the destructor of lock, so the lock goes with the process.
            if (::read(go_[0], &c, 1) < 0) ::_exit(2);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go_[0]);
        // Blocks until the child has tried the lock, so the outcome is settled when the
        // constructor returns. A child that ends without writing gives 0 bytes, and Acquired() is
        // then false.
        EXPECT_EQ(::read(ready[0], &acquired_, 1), 1);
        ::close(ready[0]);
    }
    ~OtherCopy() { End(); }
    bool Acquired() const { return acquired_ == 'A'; }
    void End() {
        // Makes a second End() harmless, as when the destructor follows an explicit End() or
        // Die(), and skips a fork that failed with -1.
        if (pid_ <= 0) return;
        ::close(go_[1]);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // SIGKILL cannot be caught, so the child gets no chance to clean up; waiting for it ensures
    // the process is gone before the next attempt.
    void Die() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

  private:
    pid_t pid_ = 0;
    int go_[2];
    char acquired_ = 0;
};

// A variable of the environment set (or, with nullptr, removed) until this goes.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied, because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SingleInstance, OneCopyPerSession) {
    TempFolder folder;
    OtherCopy first(folder.path(), "7");
    ASSERT_TRUE(first.Acquired());

    SingleInstance sameSession(folder.path(), "OneCopyMutex", "7");
    EXPECT_EQ(sameSession.TryAcquire(), Result::kHeldByAnotherCopy);
    SingleInstance otherSession(folder.path(), "OneCopyMutex", "8");
    EXPECT_EQ(otherSession.TryAcquire(), Result::kAcquired);

    // End() waits for the child, so the retry cannot run too early. The retry uses the object that
    // was refused before.
    first.End();
    EXPECT_EQ(sameSession.TryAcquire(), Result::kAcquired);
}

TEST(SingleInstance, ALockLeftByACopyThatDiedIsFree) {
    TempFolder folder;
    OtherCopy first(folder.path(), "7");
    ASSERT_TRUE(first.Acquired());
    first.Die();
    SingleInstance next(folder.path(), "OneCopyMutex", "7");
    EXPECT_EQ(next.TryAcquire(), Result::kAcquired);
}

TEST(SingleInstance, ALockThatCannotBeSetUpLetsTheStartGoOn) {
    TempFolder folder;
    // A link planted where the lock file goes is never followed.
    ASSERT_EQ(::symlink("/etc/passwd", (folder / "OneCopyMutex-7.lock").c_str()), 0);
    EXPECT_EQ(SingleInstance(folder.path(), "OneCopyMutex", "7").TryAcquire(),
              Result::kUnavailable);
    EXPECT_EQ(SingleInstance("", "OneCopyMutex", "7").TryAcquire(), Result::kUnavailable);
    EXPECT_EQ(SingleInstance(folder.path(), "OneCopyMutex", "../x").TryAcquire(),
              Result::kUnavailable);
}

TEST(SingleInstance, RuntimeFolderOfAnotherOwnerOrOpenToOthersIsNotUsed) {
    TempFolder folder, temporary;
    ::chmod(folder.path().c_str(), 0777);
    const ScopedEnvironment environment[] = {{"TMPDIR", temporary.path().c_str()},
                                             {"XDG_RUNTIME_DIR", folder.path().c_str()},
                                             {"XDG_SESSION_ID", "41"}};
    SingleInstance lock("OneCopyMutex");
    // The result is left open, since a lock elsewhere would do; only the absence of a file in the
    // open folder counts.
    lock.TryAcquire();
    EXPECT_FALSE(std::filesystem::exists(folder / "OneCopyMutex-41.lock"));
    ::chmod(folder.path().c_str(), 0700);
    SingleInstance again("OneCopyMutex");
    EXPECT_EQ(again.TryAcquire(), Result::kAcquired);
    EXPECT_TRUE(std::filesystem::exists(folder / "OneCopyMutex-41.lock"));
}

// Without a runtime folder, another user who made our folder in the temporary folder first must
// not switch the lock off: the lock goes to the user's cache instead, and still holds.
TEST(SingleInstance, OurTemporaryFolderMadeByAnotherUserIsNotUsed) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::getuid() != 0 || !nobody) GTEST_SKIP() << "needs root and the user nobody";
    TempFolder temporary, cache;
    const std::string theirs = temporary / ("quilvane-" + std::to_string(::getuid()));
    ASSERT_EQ(::mkdir(theirs.c_str(), 0700), 0);
    ASSERT_EQ(::chown(theirs.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const ScopedEnvironment environment[] = {{"XDG_RUNTIME_DIR", nullptr},
                                             {"TMPDIR", temporary.path().c_str()},
                                             {"XDG_CACHE_HOME", cache.path().c_str()},
                                             {"XDG_SESSION_ID", "42"}};

    SingleInstance first("OneCopyMutex");
    EXPECT_EQ(first.TryAcquire(), Result::kAcquired);
    // Root could write here despite the owner, so an empty folder shows that it was declined.
    EXPECT_TRUE(std::filesystem::is_empty(theirs));
    EXPECT_TRUE(std::filesystem::exists(cache / "quilvane/OneCopyMutex-42.lock"));
    EXPECT_EQ(std::filesystem::status(cache / "quilvane").permissions(),
              std::filesystem::perms::owner_all);
    // Both objects live in one process, so the lock has to tell objects apart, not just processes.
    SingleInstance second("OneCopyMutex");
    EXPECT_EQ(second.TryAcquire(), Result::kHeldByAnotherCopy);

    // A cache folder open to others is no better: then there is no lock to be had.
    ::chmod((cache / "quilvane").c_str(), 0777);
    EXPECT_EQ(SingleInstance("OneCopyMutex").TryAcquire(), Result::kUnavailable);
}

}  // namespace
}  // namespace installer
