#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "file_bytes.h"

namespace installer {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// Closes the descriptor however the read ends.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path)
        // Non-blocking, so that a FIFO with no writer reads as empty instead of hanging.
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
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

FileRead ReadInBlocks(const std::string& path, const std::function<bool(std::string_view)>& take) {
    ReadOnlyFile file(path);
    if (!file.IsOpen()) {
        return errno == ENOENT || errno == ENOTDIR ? FileRead::kNotFound : FileRead::kFailed;
    }
    std::vector<char> block(kBlockSize);
    for (;;) {
        const ssize_t n = file.Read(block.data(), block.size());
        if (n < 0) return FileRead::kFailed;
        if (n == 0 || !take({block.data(), static_cast<std::size_t>(n)})) return FileRead::kRead;
    }
}

}  // namespace installer
