#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "block_reader.h"
#include "child_process.h"
#include "request_file.h"
#include "same_request.h"
#include "temp_folder.h"

namespace seal {
namespace {

TEST(RequestFile, AnythingButAReadableFileIsTheEmptyRequest) {
    TempFolder folder;
    const Request empty = SplitRequest("");
    ExpectSameRequest(ReadRequest(folder / "missing.txt"), empty);
    ExpectSameRequest(ReadRequest(folder.path().string()), empty);  // a folder
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    ExpectSameRequest(ReadRequest(folder / "fifo"), empty);  // no writer: must not hang
    // A file without an end: no line ever ends, and memory must not grow while reading it.
    ASSERT_EQ(::symlink("/dev/zero", (folder / "zero").c_str()), 0);
    ExpectSameRequest(ReadRequest(folder / "zero"), empty);

    // A file the user may not read, read as an ordinary user (root reads anything).
    WriteBytes(folder / kRequestFileName, "01616263\r\n");
    ::chmod((folder / kRequestFileName).c_str(), 0600);
    ::chmod(folder.path().c_str(), 0755);
    const std::string line = ErrorInChild(BecomeUnprivileged, [&] {
        const Request request = ReadRequest(folder / kRequestFileName);
        throw Error("request: " + request.identArq + request.texto);
    });
    EXPECT_EQ(line, "request: ");
}

// Rewrites the file in place, as an editor saving over it does: cut to nothing, then written.
void RewriteInPlace(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) return;
    for (std::size_t done = 0; done < bytes.size();) {
        // A few bytes at a time, so that a reader may land between any two of them.
        const ssize_t n =
            ::write(fd, bytes.data() + done, std::min<std::size_t>(512, bytes.size() - done));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

const std::string kLongRequest = "01" + std::string(2 * 5000, 'A') + "\r\n";
const std::string kLongLine = kLongRequest.substr(0, kLongRequest.find('\r'));

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

  private:
    int fd_;
};

// Reads the file as Selvor does, while this test, standing for another program, opens it with
// `flags` as the first block arrives. The open never waits: one for writing fails while the read
// holds its lease, and asks the lease to be broken all the same.
FileReader OpeningItDuringTheRead(int flags) {
    return [flags](const std::string& path, const BlockConsumer& consume) {
        bool opened = false;
        return ReadFileInBlocks(path, [&](const char* begin, const char* end) {
            if (!opened) {
                opened = true;
                Descriptor other(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC));
            }
            return consume(begin, end);
        });
    };
}

// Another program that has the request file open for writing, or opens it so while Selvor reads
// it, may be halfway through writing the request: the request is then empty, while readers leave
// it alone. Either way the file is left to writers once it has been read.
TEST(RequestFile, ARequestBeingWrittenIsNotSealed) {
    TempFolder folder;
    const std::string path = folder / kRequestFileName;
    WriteBytes(path, kLongRequest);
    enum class When { kThroughout, kDuringTheRead };
    const struct {
        const char* name;
        When when;
        int flags;
        bool sealed;
    } cases[] = {
        {"a reader throughout", When::kThroughout, O_RDONLY, true},
        {"a reader during the read", When::kDuringTheRead, O_RDONLY, true},
        {"a writer throughout", When::kThroughout, O_WRONLY, false},
        {"a reader and writer throughout", When::kThroughout, O_RDWR, false},
        {"a writer during the read", When::kDuringTheRead, O_WRONLY, false},
        {"a truncation during the read", When::kDuringTheRead, O_WRONLY | O_TRUNC, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Request request = [&] {
            if (c.when == When::kDuringTheRead)
                return ReadRequest(path, OpeningItDuringTheRead(c.flags));
            const Descriptor other(::open(path.c_str(), c.flags | O_CLOEXEC));
            return ReadRequest(path);
        }();
        ExpectSameRequest(request, SplitRequest(c.sealed ? kLongLine : ""));
        EXPECT_TRUE(Descriptor(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)).IsOpen());
        EXPECT_EQ(ReadBytes(path), kLongRequest);
    }
}

// The kernel tells of a writer's arrival with a signal, SIGIO unless another is chosen, and
// SIGIO's default action ends the program: a program started with every default must live on.
TEST(RequestFileDeathTest, AWriterArrivingDuringTheReadDoesNotEndTheProgram) {
    TempFolder folder;
    const std::string path = folder / kRequestFileName;
    WriteBytes(path, kLongRequest);
    EXPECT_EXIT(
        {
            std::signal(SIGIO, SIG_DFL);
            std::signal(SIGURG, SIG_DFL);
            const Request request = ReadRequest(path, OpeningItDuringTheRead(O_WRONLY));
            std::exit(request.identArq.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Leases cannot be had everywhere: for another user's file without CAP_LEASE, on a file system
// without them. There the read goes without one and sees a rewrite only afterwards. The tests
// run as root, who may lease any file: the request file is made another user's, and this thread
// drops CAP_LEASE from its effective capabilities until the test ends.
class RequestFileWithoutLeases : public testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to stage another user's file";
        WriteBytes(path_, kLongRequest);
        ASSERT_EQ(::chown(path_.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::syscall(SYS_capget, &header_, saved_), 0);
        __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3] = {saved_[0], saved_[1]};
        reduced[CAP_TO_INDEX(CAP_LEASE)].effective &= ~CAP_TO_MASK(CAP_LEASE);
        ASSERT_EQ(::syscall(SYS_capset, &header_, reduced), 0);
        dropped_ = true;
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_NE(::fcntl(fd, F_SETLEASE, F_RDLCK), 0);
        EXPECT_EQ(errno, EACCES);
        ::close(fd);
    }
    void TearDown() override {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }

    TempFolder folder_;
    const std::string path_ = folder_ / kRequestFileName;

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
    bool dropped_ = false;
};

// A file rewritten between its opening and the end of its read is reported as changed.
TEST_F(RequestFileWithoutLeases, ARewriteDuringTheReadIsSeen) {
    const auto keep = [](const char*, const char*) { return true; };
    EXPECT_EQ(ReadFileInBlocks(path_, keep), BlockRead::kRead);
    // Of another size: a rewrite of the same size shows only in the change time, which the
    // system may keep to a coarse tick.
    const std::string shorter = "01" + std::string(2 * 100, 'B') + "\r\n";
    const std::string longer = kLongRequest + "02" + std::string(2 * 100, 'C') + "\r\n";
    for (const std::string& rewrite : {shorter, longer}) {
        const auto rewriteOnce = [&](const char*, const char*) {
            RewriteInPlace(path_, rewrite);
            return true;
        };
        EXPECT_EQ(ReadFileInBlocks(path_, rewriteOnce), BlockRead::kChanged) << rewrite.size();
    }
}

// Another program rewrites the request in place during Selvor's first readings: a reading it
// changed is read again, and a file that changed under every reading is the empty request.
TEST_F(RequestFileWithoutLeases, ARequestIsSealedOnlyFromAReadingNothingChanged) {
    const std::string versions[] = {"01" + std::string(2 * 100, 'B') + "\r\n", kLongRequest};
    const struct {
        int changedReadings;
        std::string request;  // as sealed
    } cases[] = {
        {0, kLongRequest},
        {1, versions[0]},
        {4, versions[1]},
        {5, ""},
    };
    for (const auto& c : cases) {
        WriteBytes(path_, kLongRequest);
        int readings = 0;
        const auto rewrittenMeanwhile = [&](const std::string& file, const BlockConsumer& consume) {
            const bool rewrite = readings < c.changedReadings;
            const int version = readings++ % 2;
            return ReadFileInBlocks(file, [&](const char* begin, const char* end) {
                if (rewrite) RewriteInPlace(file, versions[version]);
                return consume(begin, end);
            });
        };
        const std::string line = c.request.substr(0, c.request.find('\r'));
        ExpectSameRequest(ReadRequest(path_, rewrittenMeanwhile), SplitRequest(line));
    }
}

}  // namespace
}  // namespace seal
