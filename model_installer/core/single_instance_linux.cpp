#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "single_instance.h"

namespace installer {
namespace {

// A folder no other user can create, replace or redirect files in: ours, mode 0700, and no link.
bool IsPrivateFolder(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 0077) == 0;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// `folder`, made with mode 0700 when missing, if it is private.
std::optional<std::string> MadePrivateFolder(const std::string& folder) {
    ::mkdir(folder.c_str(), 0700);
    return IsPrivateFolder(folder) ? std::optional(folder) : std::nullopt;
}

// The first private folder of: the session's runtime folder, our folder in the temporary folder,
// and our folder in the user's cache. Another user may have made the temporary one first, to
// keep the lock from working; the cache lies in the user's home, where no one else makes
// anything.
std::string PrivateRuntimeFolder() {
    if (std::string runtime = Environment("XDG_RUNTIME_DIR");
        !runtime.empty() && IsPrivateFolder(runtime)) {
        return runtime;
    }
    const std::string temporary = Environment("TMPDIR");
    if (auto folder = MadePrivateFolder((temporary.empty() ? "/tmp" : temporary) + "/quilvane-" +
                                        std::to_string(::getuid()))) {
        return *folder;
    }
    std::string cache = Environment("XDG_CACHE_HOME");
    if (!cache.starts_with('/')) {
        const std::string home = Environment("HOME");
        if (!home.starts_with('/')) return {};
        cache = home + "/.cache";
    }
    ::mkdir(cache.c_str(), 0700);
    return MadePrivateFolder(cache + "/quilvane").value_or("");
}

std::string LoginSession() { return Environment("XDG_SESSION_ID"); }

}  // namespace

struct SingleInstance::Lock {
    std::string path;
    int fd = -1;
};

SingleInstance::SingleInstance(const std::string& name)
    : SingleInstance(PrivateRuntimeFolder(), name, LoginSession()) {}

SingleInstance::SingleInstance(const std::string& folder, const std::string& name,
                               const std::string& session)
    // A session id that names a folder is no session id: the lock stays in `folder`.
    : lock_(new Lock{folder.empty() || session.find('/') != std::string::npos
                         ? std::string()
                         : folder + "/" + name + "-" + session + ".lock"}) {}

SingleInstance::~SingleInstance() {
    if (lock_->fd >= 0) ::close(lock_->fd);
}

SingleInstance::Result SingleInstance::TryAcquire() {
    if (lock_->path.empty()) return Result::kUnavailable;
    if (lock_->fd < 0)
        lock_->fd = ::open(lock_->path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock_->fd < 0) return Result::kUnavailable;
    if (::flock(lock_->fd, LOCK_EX | LOCK_NB) == 0) return Result::kAcquired;
    return errno == EWOULDBLOCK ? Result::kHeldByAnotherCopy : Result::kUnavailable;
}

}  // namespace installer
