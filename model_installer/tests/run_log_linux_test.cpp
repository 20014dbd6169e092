// Where the run's log goes on Linux: the user's state folder, as the base directory rules have it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "run_log.h"
#include "temp_folder.h"

namespace installer {
namespace {

// Sets an environment variable for the test's length, or unsets it (nullptr).
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

  private:
    const char* name_;
    std::string old_;
};

TEST(RunLogLinux, TheStateFolderOrItsDefault) {
    const ScopedEnv home("HOME", "/home/tecnico");
    const struct {
        const char* stateHome;
        std::string expected;
    } cases[] = {
        {"/var/state", "/var/state/quilvane-rw"},
        {nullptr, "/home/tecnico/.local/state/quilvane-rw"},
        {"", "/home/tecnico/.local/state/quilvane-rw"},
        {"relativa/state", "/home/tecnico/.local/state/quilvane-rw"},  // to be ignored
    };
    for (const auto& c : cases) {
        const ScopedEnv state("XDG_STATE_HOME", c.stateHome);
        const auto folders = RunLogFolders();
        ASSERT_EQ(folders.size(), 1u);
        EXPECT_EQ(folders[0].path, c.expected);
        EXPECT_TRUE(folders[0].makeIfMissing);
    }
}

// The folders missing on the way are made, private to the user; so is the file.
TEST(RunLogLinux, MakesTheStateFolderPrivate) {
    TempFolder root;
    const ScopedEnv state("XDG_STATE_HOME", (root / "state").c_str());
    const RunLog log = RunLog::ForThisRun();
    ASSERT_EQ(std::filesystem::path(log.Path()).parent_path(), root.path() / "state/quilvane-rw");
    for (const std::string& path : {root / "state", root / "state/quilvane-rw", log.Path()}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, S_ISDIR(info.st_mode) ? 0700u : 0600u) << path;
    }
}

}  // namespace
}  // namespace installer
