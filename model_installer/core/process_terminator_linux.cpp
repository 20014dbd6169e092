#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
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

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A process held by its /proc folder. Everything is read, and the signal sent, through this one
// handle, which keeps meaning the process it was opened for: once that process is gone, reads
// fail and the signal goes nowhere, even when its PID has been given to another process.
class Process {
  public:
    explicit Process(pid_t pid)
        : fd_(::open(("/proc/" + std::to_string(pid)).c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Process() {
        if (fd_ >= 0) ::close(fd_);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The user's own: real, effective, saved and file-system user ids are all ours. A process of
    // another user, or one that changed its identity, is not this user's to end.
    bool IsOurs() const {
        const int fd = ::openat(fd_, "status", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        std::unique_ptr<FILE, decltype(&::fclose)> status(::fdopen(fd, "r"), ::fclose);
        if (!status) {
            ::close(fd);
            return false;
        }
        char line[256];
        while (std::fgets(line, sizeof line, status.get())) {
            unsigned ids[4];
            if (std::sscanf(line, "Uid: %u %u %u %u", &ids[0], &ids[1], &ids[2], &ids[3]) == 4) {
                const uid_t self = ::getuid();
                return ids[0] == self && ids[1] == self && ids[2] == self && ids[3] == self;
            }
        }
        return false;
    }

    // The path of the process's executable, or nothing when it cannot be read (it ended, it is a
    // kernel thread).
    std::optional<std::string> Executable() const {
        std::string path(4096, '\0');
        const ssize_t n = ::readlinkat(fd_, "exe", path.data(), path.size());
        if (n < 0 || static_cast<std::size_t>(n) == path.size()) return std::nullopt;
        path.resize(static_cast<std::size_t>(n));
        // A program whose file was removed or replaced keeps running, and the kernel then adds
        // " (deleted)" to the path. A file may also be named so: the suffix is the kernel's only
        // when the path does not name the very file the process runs.
        if (path.ends_with(kDeletedSuffix)) {
            struct stat running {};
            struct stat named {};
            if (::fstatat(fd_, "exe", &running, 0) != 0) return std::nullopt;
            if (::stat(path.c_str(), &named) != 0 || !SameFile(running, named)) {
                path.resize(path.size() - kDeletedSuffix.size());
            }
        }
        return path;
    }

    // False when the process was gone before the signal.
    bool Kill() const { return ::syscall(SYS_pidfd_send_signal, fd_, SIGKILL, nullptr, 0) == 0; }

    bool IsOpen() const { return fd_ >= 0; }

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

int TerminateProcessByName(const std::string& name) {
    const bool pathMode = FileNamePart(name) != name;
    const auto matches = [&](const std::string& executable) {
        return SameTextIgnoringCase(pathMode ? executable : FileNamePart(executable), name);
    };

    std::unique_ptr<DIR, DirCloser> proc(::opendir("/proc"));
    if (!proc) return 0;
    const pid_t self = ::getpid();
    int ended = 0;
    while (const dirent* entry = ::readdir(proc.get())) {
        const auto pid = PidOf(entry->d_name);
        if (!pid || *pid == self) continue;
        const Process process(*pid);
        if (!process.IsOpen()) continue;
        const auto executable = process.Executable();
        // Another user's process is passed over like one that cannot be looked at.
        if (!executable || !matches(*executable) || !process.IsOurs()) continue;
        if (process.Kill()) ++ended;
    }
    return ended;
}

}  // namespace installer
