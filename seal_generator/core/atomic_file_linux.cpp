#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "atomic_file.h"

namespace seal {
namespace {

// A file descriptor owned until it is closed, with the errno of a failed close kept.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }

    int get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // 0, or the errno of the failed close.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// A temporary file's name: the prefix, then kTemporaryLength of the letters. Of fixed length, so
// that a target whose name is near the folder's limit still has one.
constexpr std::string_view kTemporaryPrefix = ".selvor-";
constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryLength = 6;

bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryLength ||
        name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
        return false;
    return name.find_first_not_of(kTemporaryLetters, kTemporaryPrefix.size()) == name.npos;
}

// Older than any run could be: no run still writes it.
constexpr std::time_t kStaleSeconds = std::time_t{60} * 60;

// A run killed between naming its temporary file and renaming it leaves the file behind. Each
// save removes those of the folder that are older than any run: plain files of our own pattern
// only, never a link, a folder or a fresh file another run is writing. What cannot be removed is
// left for a later save.
void RemoveStaleTemporaries(const std::string& folder) {
    struct CloseDir {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir) return;
    const std::time_t staleBefore = std::time(nullptr) - kStaleSeconds;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsTemporaryName(entry->d_name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_mtime < staleBefore) {
            ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
        }
    }
}

// A name in the target's folder, removed again unless it was renamed into place.
class TemporaryName {
  public:
    TemporaryName() = default;
    ~TemporaryName() {
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    // Tries fresh names until `claim` (returning 0, or -1 with errno set) takes one that was free.
    template <class Claim>
    bool ClaimIn(const std::string& folder, Claim claim) {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = folder + "/" + std::string(kTemporaryPrefix);
            for (std::size_t i = 0; i < kTemporaryLength; ++i)
                name += kTemporaryLetters[random() % kTemporaryLetters.size()];
            if (claim(name) == 0) {
                name_ = std::move(name);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    const std::string& get() const { return name_; }
    void Release() { name_.clear(); }

  private:
    std::string name_;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path through which /proc reaches an open file, named or not.
std::string ProcessPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Nothing when every byte was stored; else the errno of the failed write, or kNothingStored.
std::optional<int> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return kNothingStored;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

void WriteInPlace(Descriptor& file, std::string_view bytes, WriteFailure failure,
                  const std::string& path) {
    if (const auto err = WriteAll(file.get(), bytes)) throw failure(WriteStep::kWrite, *err, path);
    // Devices and FIFOs have nothing to flush (EINVAL).
    if (::fsync(file.get()) != 0 && errno != EINVAL) throw failure(WriteStep::kWrite, errno, path);
    if (const int err = file.Close()) throw failure(WriteStep::kClose, err, path);
}

// Lack of rights in the folder is the one failure a plain write might not meet.
bool IsRefusal(int err) { return err == EACCES || err == EPERM; }

// Writes the bytes to a new file beside `path` and renames it over `path`. Returns 0, or the
// errno with which the folder refused the new entry or the new file its old owner and group,
// with everything left as it was. The file
// stays unnamed until its bytes are on disk where the filesystem allows, so that a run killed
// midway leaves nothing behind; elsewhere a named temporary file stands in.
int ReplaceThroughTemporary(const std::string& path, const struct stat* old, std::string_view bytes,
                            WriteFailure failure) {
    const std::string folder = FolderOf(path);
    RemoveStaleTemporaries(folder);
    const auto refusedOrThrow = [&](int err) {
        if (IsRefusal(err)) return err;
        throw failure(WriteStep::kCreate, err, path);
    };
    TemporaryName name;
    Descriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!file.IsOpen() && errno != EOPNOTSUPP && errno != EISDIR) return refusedOrThrow(errno);
    // An unnamed file is given its name through /proc; where /proc is not mounted, the named
    // temporary file stands in.
    if (file.IsOpen() && ::access(ProcessPathOf(file.get()).c_str(), F_OK) != 0)
        file = Descriptor();
    const bool unnamed = file.IsOpen();
    if (!unnamed) {
        const bool created = name.ClaimIn(folder, [&](const std::string& candidate) {
            file = Descriptor(
                ::open(candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666));
            return file.IsOpen() ? 0 : -1;
        });
        if (!created) return refusedOrThrow(errno);
    }

    if (old) {
        // The new file takes the old one's place only as the old one's owner's and group's.
        // Whoever may not give it those (anyone but root, for another user's file, or for a group
        // not theirs) leaves the old file to be written in place, as a plain write would, so that
        // a file a group shares stays the group's. The set-id and sticky bits never pass on.
        if (::fchown(file.get(), old->st_uid, old->st_gid) != 0) return refusedOrThrow(errno);
        if (::fchmod(file.get(), old->st_mode & 0777) != 0)
            throw failure(WriteStep::kCreate, errno, path);
    }
    if (const auto err = WriteAll(file.get(), bytes)) throw failure(WriteStep::kWrite, *err, path);
    if (::fsync(file.get()) != 0) throw failure(WriteStep::kWrite, errno, path);
    if (unnamed) {
        // A link cannot replace an existing name, so the finished file takes a fresh one first.
        const std::string self = ProcessPathOf(file.get());
        const bool linked = name.ClaimIn(folder, [&](const std::string& candidate) {
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
        });
        if (!linked) return refusedOrThrow(errno);
    }
    if (const int err = file.Close()) throw failure(WriteStep::kClose, err, path);
    if (::rename(name.get().c_str(), path.c_str()) != 0) return refusedOrThrow(errno);
    name.Release();

    // The rename is done; a folder that cannot be synced leaves it to the next flush.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) ::fsync(dir.get());
    return 0;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, WriteFailure failure) {
    // The target is opened as a plain write opens it, so that whatever would refuse a plain
    // write refuses this one too (the file's mode, its owner, a read-only mount). A link is never
    // followed: whoever may write the folder could point it anywhere. Non-blocking, so that a
    // FIFO without a reader fails at once instead of hanging.
    Descriptor target(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!target.IsOpen() && errno != ENOENT) throw failure(WriteStep::kCreate, errno, path);
    struct stat existing {};
    if (target.IsOpen() && ::fstat(target.get(), &existing) != 0)
        throw failure(WriteStep::kCreate, errno, path);
    if (target.IsOpen() && !S_ISREG(existing.st_mode)) {
        // A device or a FIFO cannot be replaced, only written; once open, it is written as a
        // plain write writes it, waiting for a reader that reads slowly.
        if (::fcntl(target.get(), F_SETFL, ::fcntl(target.get(), F_GETFL) & ~O_NONBLOCK) != 0)
            throw failure(WriteStep::kCreate, errno, path);
        WriteInPlace(target, bytes, failure, path);
        return;
    }

    const int refused =
        ReplaceThroughTemporary(path, target.IsOpen() ? &existing : nullptr, bytes, failure);
    if (refused == 0) return;
    // The folder takes no new entry, or the new file could not be the old one's owner's and
    // group's, yet the file itself may be written: a plain write would succeed, so this one does
    // too, without the atomic replacement.
    if (!target.IsOpen()) throw failure(WriteStep::kCreate, refused, path);
    if (::ftruncate(target.get(), 0) != 0) throw failure(WriteStep::kCreate, errno, path);
    WriteInPlace(target, bytes, failure, path);
}

}  // namespace seal
