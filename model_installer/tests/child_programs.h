#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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
        std::filesystem::copy_file(program, path,
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execv(path.c_str(), argv.data());
            ::_exit(127);
        }
        pids_.push_back(pid);
        if (waitUntilRunning) WaitUntilRunning(pid, path);
        return pid;
    }

    // True when the child was ended by SIGKILL within a few seconds.
    bool WasKilled(pid_t pid) {
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(pids_, pid);
                return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    bool IsRunning(pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) == 0;
    }

  private:
    // Until exec has happened, /proc shows the test's own executable for the child.
    static void WaitUntilRunning(pid_t pid, const std::string& path) {
        const std::string link = "/proc/" + std::to_string(pid) + "/exe";
        for (int i = 0; i < 500; ++i) {
            std::error_code error;
            if (std::filesystem::read_symlink(link, error) == path) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::vector<pid_t> pids_;
};
