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
        struct stat st {};
        if (fd_ >= 0 &&
            (::fstat(fd_, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)))) {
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

  private:
    int fd_;
};

}  // namespace

bool ReadFileInBlocks(const std::string& path, const BlockConsumer& consume) {
    ReadOnlyFile file(path);
    if (!file.IsOpen()) return false;
    std::vector<char> block(kBlockSize);
    for (;;) {
        const ssize_t n = file.Read(block.data(), block.size());
        if (n < 0) return false;
        if (n == 0 || !consume(block.data(), block.data() + n)) return true;
    }
}

}  // namespace seal
