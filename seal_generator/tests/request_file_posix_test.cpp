#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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

// A file rewritten between its opening and the end of its read is reported as changed.
TEST(RequestFile, ARewriteDuringTheReadIsSeen) {
    TempFolder folder;
    const std::string path = folder / kRequestFileName;
    WriteBytes(path, kLongRequest);
    const auto keep = [](const char*, const char*) { return true; };
    EXPECT_EQ(ReadFileInBlocks(path, keep), BlockRead::kRead);
    // Of another size: a rewrite of the same size shows only in the change time, which the
    // system may keep to a coarse tick.
    const std::string shorter = "01" + std::string(2 * 100, 'B') + "\r\n";
    const std::string longer = kLongRequest + "02" + std::string(2 * 100, 'C') + "\r\n";
    for (const std::string& rewrite : {shorter, longer}) {
        const auto rewriteOnce = [&](const char*, const char*) {
            RewriteInPlace(path, rewrite);
            return true;
        };
        EXPECT_EQ(ReadFileInBlocks(path, rewriteOnce), BlockRead::kChanged) << rewrite.size();
    }
}

// Another program rewrites the request in place during Selvor's first readings: a reading it
// changed is read again, and a file that changed under every reading is the empty request.
TEST(RequestFile, ARequestIsSealedOnlyFromAReadingNothingChanged) {
    TempFolder folder;
    const std::string path = folder / kRequestFileName;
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
        WriteBytes(path, kLongRequest);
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
        ExpectSameRequest(ReadRequest(path, rewrittenMeanwhile), SplitRequest(line));
    }
}

}  // namespace
}  // namespace seal
