#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <memory>

#include "block_reader.h"
#include "read_only_file_linux.h"

namespace seal {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether `file` is as it was when it was `opened`, having given `bytesRead` bytes (its whole
// size, when it was read to its end). Where no lease keeps writers out, a rewrite in place shows
// only afterwards: in its size, its inode or its change times, or in fewer bytes read than the
// file holds.
bool Unchanged(const platform::ReadOnlyFile& file, const struct stat& opened, off_t bytesRead,
               bool toTheEnd) {
    if (!S_ISREG(opened.st_mode)) return true;  // a FIFO's bytes are each read once
    struct stat now {};
    if (::fstat(file.Descriptor(), &now) != 0) return false;
    return now.st_dev == opened.st_dev && now.st_ino == opened.st_ino &&
           now.st_size == opened.st_size && SameTime(now.st_mtim, opened.st_mtim) &&
           SameTime(now.st_ctim, opened.st_ctim) && (!toTheEnd || bytesRead == now.st_size);
}

// A read lease on the open file for as long as it is read. The kernel grants one only while no
// program has the file open for writing, and breaks it when one opens the file to write or cuts
// it short; that program then waits until the lease is let go. So no writer can slip a change
// into a leased read, and a writer that was there, or came, means the file is being written.
class ReadLease {
  public:
    explicit ReadLease(int fd) : fd_(fd), state_(Take(fd)) {}
    ~ReadLease() {
        // Lets a waiting writer in as soon as the read is done.
        if (state_ == State::kHeld) ::fcntl(fd_, F_SETLEASE, F_UNLCK);
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;

    // Whether a program has had the file open for writing since the lease was asked for. While a
    // lease is being broken, or once the breaking has timed out, the kernel reports it as unlocked:
    // the answer needs no signal handler.
    bool WriterCame() const {
        return state_ == State::kRefusedForAWriter ||
               (state_ == State::kHeld && ::fcntl(fd_, F_GETLEASE) != F_RDLCK);
    }

  private:
    enum class State { kHeld, kRefusedForAWriter, kNotAllowed };

    static State Take(int fd) {
        // A break is announced with a signal, SIGIO unless another is chosen, and SIGIO's default
        // action ends the program. SIGURG's default is to ignore it, and no part of the program
        // handles it: a break can never end the program, whatever dispositions it started with
        // and whenever the signal arrives, and no disposition of the whole process has to change
        // for one read.
        if (::fcntl(fd, F_SETSIG, SIGURG) != 0) return State::kNotAllowed;
        if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) return State::kHeld;
        // EAGAIN: a program has the file open for writing, or waits to open it so. Anything else
        // says leases are not to be had here: another user's file without CAP_LEASE, a FIFO, a
        // file system without leases, leases turned off. The read then goes without one.
        return errno == EAGAIN ? State::kRefusedForAWriter : State::kNotAllowed;
    }

    int fd_;
    State state_;
};

}  // namespace

BlockRead ReadFileInBlocks(const std::string& path, const BlockConsumer& consume) {
    platform::ReadOnlyFile file(path);
    struct stat opened {};
    // Only a file or a FIFO comes to an end; a device may never (/dev/zero), and is read as a file
    // that cannot be opened.
    if (!file.IsOpen() || ::fstat(file.Descriptor(), &opened) != 0 ||
        !(S_ISREG(opened.st_mode) || S_ISFIFO(opened.st_mode))) {
        return BlockRead::kFailed;
    }
    // A file another program is writing is read as one that cannot be opened, as Windows' share
    // mode makes it: what it holds may be half written.
    const ReadLease lease(file.Descriptor());
    if (lease.WriterCame()) return BlockRead::kFailed;
    // Left unfilled: a short file touches only the pages its bytes land in.
    const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
    off_t total = 0;
    for (;;) {
        const ssize_t n = file.Read(block.get(), kBlockSize);
        if (n < 0) return BlockRead::kFailed;
        total += n;
        const bool atTheEnd = n == 0;
        if (atTheEnd || !consume(block.get(), block.get() + n)) {
            if (lease.WriterCame()) return BlockRead::kFailed;
            return Unchanged(file, opened, total, atTheEnd) ? BlockRead::kRead
                                                            : BlockRead::kChanged;
        }
    }
}

}  // namespace seal
