#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform {

// A file opened for reading only, closed however the reading ends. Opened non-blocking, so that a
// FIFO with no writer reads as empty instead of hanging. When it cannot be opened, errno says why.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

    // Bytes read, 0 at the end, -1 on failure (EINTR retried).
    ssize_t Read(char* buffer, std::size_t size);

  private:
    int fd_;
};

}  // namespace platform
