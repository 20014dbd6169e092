#include <gtest/gtest.h>
#include <sys/stat.h>

#include "child_process.h"
#include "request_file.h"
#include "temp_folder.h"

namespace seal {
namespace {

TEST(RequestFile, AnythingButAReadableFileIsTheEmptyRequest) {
    TempFolder folder;
    EXPECT_EQ(ReadRequestLine(folder / "missing.txt"), "");
    EXPECT_EQ(ReadRequestLine(folder.path().string()), "");  // a folder
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadRequestLine(folder / "fifo"), "");  // no writer: must not hang

    // A file the user may not read, read as an ordinary user (root reads anything).
    WriteBytes(folder / kRequestFileName, "01616263\r\n");
    ::chmod((folder / kRequestFileName).c_str(), 0600);
    ::chmod(folder.path().c_str(), 0755);
    const std::string line = ErrorInChild(BecomeUnprivileged, [&] {
        throw Error("line: " + ReadRequestLine(folder / kRequestFileName));
    });
    EXPECT_EQ(line, "line: ");
}

}  // namespace
}  // namespace seal
