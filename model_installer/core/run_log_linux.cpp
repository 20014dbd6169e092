#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "run_log.h"

namespace installer {

struct RunLog::File {
    explicit File(int descriptor) : fd(descriptor) {}
    ~File() { ::close(fd); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd;
};

void RunLog::FileCloser::operator()(File* file) const { delete file; }

RunLog::FileHandle RunLog::CreateNew(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return FileHandle(fd < 0 ? nullptr : new File(fd));
}

// One write per line, straight to the system: nothing waits in this process for a crash to lose.
std::size_t RunLog::WriteLine(File& file, std::string_view text) {
    const std::string line = std::string(text) + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(file.fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// Each missing folder on the way is made private to the user, as the state folder should be; only
// the last one's failure counts.
bool RunLog::MakeFolder(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// $XDG_STATE_HOME/quilvane-rw; when it is unset, or not an absolute path (which the base
// directory rules say to ignore), ~/.local/state/quilvane-rw.
std::vector<RunLogFolder> RunLogFolders() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return {{std::string(state) + "/quilvane-rw", true}};
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return {{std::string(home) + "/.local/state/quilvane-rw", true}};
}

LocalTime LocalTimeNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(now.tv_nsec / 1'000'000)};
}

unsigned long ThisProcessId() { return static_cast<unsigned long>(::getpid()); }

}  // namespace installer
