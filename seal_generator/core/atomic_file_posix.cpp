#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace seal {
namespace {

// A file descriptor owned until it is closed, with the errno of a failed close kept.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

    // 0, or the errno of the failed close.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// Removes the temporary file unless it was renamed into place.
class TemporaryName {
  public:
    explicit TemporaryName(std::string name) : name_(std::move(name)) {}
    ~TemporaryName() {
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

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

std::string TemporaryTemplateFor(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

// 0, or the errno of the failed write (0 too when a write stored nothing and said nothing).
int WriteAll(int fd, std::string_view bytes, bool& storedNothing) {
    storedNothing = false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) {
            storedNothing = true;
            return 0;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

mode_t PermissionsForNewFile() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void WriteInPlace(const std::string& path, std::string_view bytes, WriteFailure failure) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file.get() < 0) throw failure(WriteStep::kCreate, errno, path);
    bool storedNothing;
    if (const int err = WriteAll(file.get(), bytes, storedNothing); err || storedNothing)
        throw failure(WriteStep::kWrite, err, path);
    if (const int err = file.Close()) throw failure(WriteStep::kClose, err, path);
}

void SyncFolder(const std::string& folder) {
    // The rename is already done; a folder that cannot be synced leaves it to the next flush.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, WriteFailure failure) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        WriteInPlace(path, bytes, failure);
        return;
    }

    std::string templ = TemporaryTemplateFor(path);
    Descriptor file(::mkostemp(templ.data(), O_CLOEXEC));
    if (file.get() < 0) throw failure(WriteStep::kCreate, errno, path);
    TemporaryName temporary(templ);

    const mode_t mode = exists ? (existing.st_mode & 07777) : PermissionsForNewFile();
    if (exists && ::fchown(file.get(), existing.st_uid, existing.st_gid) != 0) {
        // Only root may hand a file back to its owner; anyone else's copy stays their own.
    }
    if (::fchmod(file.get(), mode) != 0) throw failure(WriteStep::kCreate, errno, path);

    bool storedNothing;
    if (const int err = WriteAll(file.get(), bytes, storedNothing); err || storedNothing)
        throw failure(WriteStep::kWrite, err, path);
    if (::fsync(file.get()) != 0) throw failure(WriteStep::kWrite, errno, path);
    if (const int err = file.Close()) throw failure(WriteStep::kClose, err, path);
    if (::rename(temporary.get().c_str(), path.c_str()) != 0)
        throw failure(WriteStep::kCreate, errno, path);
    temporary.Release();
    SyncFolder(FolderOf(path));
}

}  // namespace seal
