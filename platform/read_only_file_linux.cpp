/*
 * Holds one descriptor from open to close, with reads that outlast signals.
 */
#include "read_only_file_linux.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}

ReadOnlyFile::~ReadOnlyFile() {
    // After a failed open fd_ is -1 and there is nothing to close.
    if (fd_ >= 0) ::close(fd_);
}

ssize_t ReadOnlyFile::Read(char* buffer, std::size_t size) {
    ssize_t n;
    do {
        n = ::read(fd_, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

}  // namespace platform
