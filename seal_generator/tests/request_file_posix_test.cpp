#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace
}  // namespace seal
