/*
 * Checks the two writers, WriteScratchFile and WriteSealFile, on any POSIX system: a good save
 * replaces the contents and keeps the mode, and a failed one leaves the old file and the folder's
 * names as they were. The failure cases are table-driven: the folder is arranged in the test, then
 * each writer runs through ErrorInChild, whose text is compared with the expected message.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "child_process.h"
#include "seal.h"
#include "temp_folder.h"

namespace seal {
namespace {

const std::string kSealed = "abc" + Sha256Digest("abc");
const std::string kOldContents = "old contents";

// Lists one level only. A set makes the comparison independent of the order in which the system
// returns the entries.
std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(SealFileWriting, ReplacesAnExistingFileKeepingItsPermissions) {
    TempFolder folder;
    const std::string target = folder / "seal.bin";
    WriteBytes(target, kOldContents);
    ::chmod(target.c_str(), 0640);

    WriteSealFile(target, kSealed);

    // WriteSealFile ends the file with a line end that is not part of the bytes it was given.
    EXPECT_EQ(ReadBytes(target), kSealed + "\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permission, set-id and sticky bits to
    // compare.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"seal.bin"});
}

TEST(SealFileWriting, DevicesAreWrittenInPlace) {
    WriteSealFile("/dev/null", kSealed);
    // Renaming a new file over the device would leave a regular file under this name.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

struct FailureCase {
    const char* name;
    std::function<void(const std::string& folder)> arrange;  // in the test, before the child
    std::function<void()> prepare;                           // in the child, before the write
    std::string target;                                      // relative to the folder
    std::string scratchMessage;
    std::string sealMessagePrefix;  // the full path follows "Cannot create file \"" messages
};

// With SIGXFSZ ignored, a write past 16 bytes fails with an error instead of killing the process.
// The sealed bytes, three letters and a digest, are longer than that.
void LimitFileSize() {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class SealFileFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(SealFileFailureTest, TargetUnchangedAndNoTemporaryLeft) {
    const FailureCase& c = GetParam();
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    WriteBytes(folder / "seal.bin", kOldContents);
    if (c.arrange) c.arrange(folder.path().string());
    // An absolute target such as /dev/full is used as it stands; the others are placed in the
    // temporary folder.
    const std::string target = c.target.front() == '/' ? c.target : folder / c.target;
    // Taken after the arrangement, so that what a case adds, such as the folder "dir", is not
    // mistaken for a leftover.
    const auto namesBefore = NamesIn(folder.path());

    const std::string scratch = ErrorInChild(c.prepare, [&] { WriteScratchFile(target, kSealed); });
    const std::string seal = ErrorInChild(c.prepare, [&] { WriteSealFile(target, kSealed); });

    EXPECT_EQ(scratch, c.scratchMessage);
    // Only the start is compared, as the full path varies from run to run. An empty result,
    // meaning no error, fails too because no prefix in the table is empty.
    EXPECT_EQ(seal.substr(0, c.sealMessagePrefix.size()), c.sealMessagePrefix) << seal;
    EXPECT_EQ(ReadBytes(folder / "seal.bin"), kOldContents);
    EXPECT_EQ(NamesIn(folder.path()), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SealFileFailureTest,
    testing::Values(
        FailureCase{"DiskFull", nullptr, nullptr, "/dev/full", "Disk full",
                    "Stream write error: No space left on device"},
        FailureCase{"FileSizeLimit", nullptr, LimitFileSize, "seal.bin", "Disk full",
                    "Stream write error: File too large"},
        FailureCase{"MissingFolder", nullptr, nullptr, "no/such/folder/seal.bin", "File not found",
                    "Cannot create file \"/"},
        FailureCase{"FolderNotWritable",
                    [](const std::string& folder) { ::chmod(folder.c_str(), 0555); },
                    BecomeUnprivileged, "seal.bin", "File access denied", "Cannot create file \"/"},
        FailureCase{"TargetIsAFolder",
                    [](const std::string& folder) { ::mkdir((folder + "/dir").c_str(), 0755); },
                    nullptr, "dir", "I/O error 21", "Cannot create file \"/"}),
    [](const auto& info) { return info.param.name; });

TEST(SealFileWriting, CreateMessageNamesTheFullPathAndTheSystemText) {
    TempFolder folder;
    const std::string target = folder / "missing/seal.bin";
    try {
        WriteSealFile(target, kSealed);
        // Reached only when the write succeeds, which would otherwise let the test pass without
        // checking any message.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     ("Cannot create file \"" + target + "\". No such file or directory").c_str());
    }
}

}  // namespace
}  // namespace seal
