#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "block_reader.h"

namespace seal {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;

// Closes the descriptor however the read ends.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path)
        // Non-blocking, so that a FIFO with no writer reads as empty instead of hanging.
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        // Only a file or a FIFO comes to an end; a device may never (/dev/zero), and is read as a
        // file that cannot be opened.
        if (fd_ >= 0 && (::fstat(fd_, &opened_) != 0 ||
                         !(S_ISREG(opened_.st_mode) || S_ISFIFO(opened_.st_mode)))) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // Bytes read, 0 at the end, -1 on failure (EINTR retried).
    ssize_t Read(char* buffer, std::size_t size) {
        ssize_t n;
        do {
            n = ::read(fd_, buffer, size);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    // Whether the file is as it was when opened, having given `bytesRead` bytes (its whole size,
    // when it was read to its end). Nothing may lock a file against writers here, so a rewrite
    // in place shows only afterwards: in its size, its inode or its change times, or in fewer
    // bytes read than the file holds.
    bool Unchanged(off_t bytesRead, bool toTheEnd) const {
        if (!S_ISREG(opened_.st_mode)) return true;  // a FIFO's bytes are each read once
        struct stat now {};
        if (::fstat(fd_, &now) != 0) return false;
        return now.st_dev == opened_.st_dev && now.st_ino == opened_.st_ino &&
               now.st_size == opened_.st_size && SameTime(now.st_mtim, opened_.st_mtim) &&
               SameTime(now.st_ctim, opened_.st_ctim) && (!toTheEnd || bytesRead == now.st_size);
    }

  private:
    static bool SameTime(const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }

    int fd_;
    struct stat opened_ {};
};

}  // namespace

BlockRead ReadFileInBlocks(const std::string& path, const BlockConsumer& consume) {
    ReadOnlyFile file(path);
    if (!file.IsOpen()) return BlockRead::kFailed;
    std::vector<char> block(kBlockSize);
    off_t total = 0;
    for (;;) {
        const ssize_t n = file.Read(block.data(), block.size());
        if (n < 0) return BlockRead::kFailed;
        total += n;
        const bool atTheEnd = n == 0;
        if (atTheEnd || !consume(block.data(), block.data() + n))
            return file.Unchanged(total, atTheEnd) ? BlockRead::kRead : BlockRead::kChanged;
    }
}

}  // namespace seal
