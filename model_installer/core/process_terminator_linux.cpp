#include <dirent.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <optional>

#include "process_terminator.h"
#include "text.h"

namespace installer {
namespace {

constexpr std::string_view kDeletedSuffix = " (deleted)";

std::string_view FileNamePart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The executable's path of a process, or nothing when it cannot be read (it ended, it belongs to
// another user, it is a kernel thread).
std::optional<std::string> ExecutableOf(pid_t pid) {
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    std::string path(4096, '\0');
    const ssize_t n = ::readlink(link.c_str(), path.data(), path.size());
    if (n < 0 || static_cast<std::size_t>(n) == path.size()) return std::nullopt;
    path.resize(static_cast<std::size_t>(n));
    // A program whose file was replaced or removed keeps running under its old name.
    if (path.ends_with(kDeletedSuffix)) path.resize(path.size() - kDeletedSuffix.size());
    return path;
}

class ProcessHandle {
  public:
    explicit ProcessHandle(pid_t pid) : fd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
    ~ProcessHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    void Kill() const { ::syscall(SYS_pidfd_send_signal, fd_, SIGKILL, nullptr, 0); }

  private:
    int fd_;
};

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

std::optional<pid_t> PidOf(const char* entryName) {
    pid_t pid = 0;
    for (const char* c = entryName; *c; ++c) {
        if (!std::isdigit(static_cast<unsigned char>(*c))) return std::nullopt;
        pid = pid * 10 + (*c - '0');
    }
    return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

}  // namespace

bool TerminateProcessByName(const std::string& name) {
    const bool pathMode = FileNamePart(name) != name;
    const auto matches = [&](const std::string& executable) {
        return SameTextIgnoringCase(pathMode ? executable : FileNamePart(executable), name);
    };

    std::unique_ptr<DIR, DirCloser> proc(::opendir("/proc"));
    if (!proc) return false;
    const pid_t self = ::getpid();
    bool matched = false;
    while (const dirent* entry = ::readdir(proc.get())) {
        const auto pid = PidOf(entry->d_name);
        if (!pid || *pid == self) continue;
        const auto executable = ExecutableOf(*pid);
        if (!executable || !matches(*executable)) continue;
        matched = true;
        // Held through a pidfd, the process cannot be swapped for another under the same PID:
        // a second look confirms that the one we hold is still the one we matched.
        const ProcessHandle process(*pid);
        if (!process.IsOpen()) continue;
        const auto again = ExecutableOf(*pid);
        if (again && matches(*again)) process.Kill();
    }
    return matched;
}

}  // namespace installer
