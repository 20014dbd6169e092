#pragma once

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "eventually.h"

// Copies of a harmless program started under chosen file names; whatever still runs at the end
// is ended and reaped.
class ChildPrograms {
  public:
    ~ChildPrograms() {
        for (const pid_t pid : pids_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Starts `program` copied to `path`, with `arguments`, and waits until it runs there.
    pid_t Start(const std::string& program, const std::string& path,
                std::vector<std::string> arguments = {"60"}, bool waitUntilRunning = true) {
        return Launch(program, path, std::move(arguments), waitUntilRunning, nullptr);
    }

    // The same as another user, which only root may do: the copy's folder must be open to it.
    pid_t StartAs(const passwd& user, const std::string& program, const std::string& path) {
        return Launch(program, path, {"60"}, true, &user);
    }

    // True when the child was ended by SIGKILL; false when it ended otherwise or runs on.
    bool WasKilled(pid_t pid) {
        int status = 0;
        if (!Eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return false;
        std::erase(pids_, pid);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    bool IsRunning(pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) == 0;
    }

  private:
    pid_t Launch(const std::string& program, const std::string& path,
                 std::vector<std::string> arguments, bool waitUntilRunning, const passwd* user) {
        std::filesystem::copy_file(program, path,
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (user && (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 ||
                         ::setuid(user->pw_uid) != 0)) {
                ::_exit(126);
            }
            ::execv(path.c_str(), argv.data());
            ::_exit(127);
        }
        pids_.push_back(pid);
        if (waitUntilRunning) WaitUntilRunning(pid, path);
        return pid;
    }

    // Until exec has happened, /proc shows the test's own executable for the child.
    static void WaitUntilRunning(pid_t pid, const std::string& path) {
        const std::string link = "/proc/" + std::to_string(pid) + "/exe";
        std::error_code error;
        if (!Eventually([&] { return std::filesystem::read_symlink(link, error) == path; })) {
            throw std::runtime_error(path + " did not start");
        }
    }

    std::vector<pid_t> pids_;
};
