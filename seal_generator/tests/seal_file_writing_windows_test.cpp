/*
 * Checks WriteScratchFile and WriteSealFile on Windows, along with the link test IsLink.
 * Successful saves must replace the contents, keep the file's attributes and clear out stale
 * temporary files; failed ones must leave the old file and the folder's names alone. Everything
 * runs in the test's own process: ErrorOf turns a thrown Error into text, and a failure case may
 * return an open handle that stays held while both writers are tried.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "case_name.h"
#include "full_path.h"
#include "io_error.h"
#include "reparse_point_windows.h"
#include "seal.h"
#include "system_error.h"
#include "temp_folder.h"
#include "win32_handle.h"
#include "windows_paths.h"

namespace seal {
namespace {

const std::string kSealed = "abc" + Sha256Digest("abc");
const std::string kOldContents = "old contents";

// Returns an empty string when the work succeeds, so one comparison covers both outcomes.
// Exceptions not derived from Error pass through and fail the test by themselves.
std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

TEST(SealFileWritingWindows, ReplacesFilesInFoldersNamedInAnyScript) {
    TempFolder folder;
    for (const auto& name : kNonAsciiFolders) {
        const auto inside = folder.path() / name;
        std::filesystem::create_directory(inside);
        WriteBytes(inside / L"Sel\u00F3.bin", kOldContents);
        WriteBytes(inside / kScratchFileName, kOldContents);

        WriteScratchFile(Utf8Path(inside / kScratchFileName), kSealed);
        WriteSealFile(Utf8Path(inside / L"Sel\u00F3.bin"), kSealed);

        EXPECT_EQ(ReadBytes(inside / kScratchFileName), kSealed);
        EXPECT_EQ(ReadBytes(inside / L"Sel\u00F3.bin"), kSealed + "\r\n");
        // The exact set shows that each save went to the accented name it was given and that no
        // temporary file stayed beside it.
        EXPECT_EQ(NamesIn(inside), (std::set<std::wstring>{L"Sel\u00F3.bin", L"Selvor.bin"}));
    }
}

// Sets the last write of the file or folder at `path` two hours back.
void AgeTwoHours(const std::filesystem::path& path) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, which one of the aged
    // entries is. FILE_WRITE_ATTRIBUTES is all the access that SetFileTime needs.
    const platform::UniqueFile file(
        ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    // A FILETIME is two 32-bit halves. Joining them into one 64-bit number, low half first, lets
    // the subtraction borrow from the high half.
    ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
    // FILETIME counts steps of 100 nanoseconds, 10,000,000 to the second, so two hours are
    // 72,000,000,000 steps. That does not fit in 32 bits, hence the ull on the first factor.
    ticks.QuadPart -= 2ull * 60 * 60 * 10'000'000;
    const FILETIME before{ticks.LowPart, ticks.HighPart};
    ::SetFileTime(file.get(), nullptr, nullptr, &before);
}

// A run killed while its temporary file was written leaves it behind: the next save removes it
// once an hour old, and nothing else (a fresh one another run may be writing, a folder, another
// name).
TEST(SealFileWritingWindows, ASaveRemovesOnlyStaleTemporaryFilesOfItsOwn) {
    TempFolder folder;
    // Only the first name is to be removed. The second has the same form but stays fresh; the
    // others are one digit short, in lower case, or carry an extra prefix or suffix.
    for (const wchar_t* name : {L"~sl0BADF00", L"~sl1234567", L"~sl123456", L"~slabcdef0",
                                L"x~sl0BADF00", L"~sl0BADF00.tmp"}) {
        WriteBytes(folder.path() / name, "left");
    }
    // The name has the form of a temporary file and is aged below, so only its being a folder can
    // spare it.
    std::filesystem::create_directory(folder.path() / L"~sl89ABCDE");
    for (const wchar_t* name : {L"~sl0BADF00", L"~sl123456", L"~slabcdef0", L"x~sl0BADF00",
                                L"~sl0BADF00.tmp", L"~sl89ABCDE"}) {
        AgeTwoHours(folder.path() / name);
    }

    WriteScratchFile(folder / "seal.bin", kSealed);

    // Of the aged entries only ~sl0BADF00 is gone. ~sl1234567 differs from it in nothing but its
    // digits and its age, so it shows that the age is checked.
    EXPECT_EQ(NamesIn(folder.path()),
              (std::set<std::wstring>{L"~sl1234567", L"~sl123456", L"~slabcdef0", L"x~sl0BADF00",
                                      L"~sl0BADF00.tmp", L"~sl89ABCDE", L"seal.bin"}));
}

// What the technician set on the file outlives the save: a hidden or system file stays so.
TEST(SealFileWritingWindows, AReplacedFileKeepsItsAttributes) {
    TempFolder folder;
    const auto file = folder.path() / "Selvor.bin";
    WriteBytes(file, kOldContents);
    constexpr DWORD kSet = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), kSet));

    WriteScratchFile(Utf8Path(file), kSealed);

    EXPECT_EQ(ReadBytes(file), kSealed);
    // Masked to the two bits set above, since the system may add others to a written file, such as
    // the archive bit.
    EXPECT_EQ(::GetFileAttributesW(file.c_str()) & kSet, kSet);
    EXPECT_EQ(NamesIn(folder.path()), (std::set<std::wstring>{L"Selvor.bin"}));
}

// Only a reparse point that stands for another name is a link; the others are the file itself.
TEST(SealFileWritingWindows, OnlyNameSurrogateReparsePointsAreLinks) {
    struct Case {
        const char* what;
        DWORD attributes;
        DWORD tag;
        bool link;
    };
    for (const Case& c : {
             // Windows marks a tag that stands for another name with the bit 0x20000000.
             // 0xA000001D has it, so that case is a link, while the cloud tags lack it. The last
             // case pairs a link's tag with attributes that have no reparse bit: the tag means
             // nothing then, and the answer must be false.
             Case{"symbolic link", FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK, true},
             Case{"junction or mount point", FILE_ATTRIBUTE_REPARSE_POINT,
                  IO_REPARSE_TAG_MOUNT_POINT, true},
             Case{"Linux subsystem link", FILE_ATTRIBUTE_REPARSE_POINT, 0xA000001D, true},
             Case{"cloud placeholder", FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_CLOUD, false},
             Case{"cloud placeholder, sub-tag", FILE_ATTRIBUTE_REPARSE_POINT,
                  IO_REPARSE_TAG_CLOUD_1, false},
             Case{"OneDrive", FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_ONEDRIVE, false},
             Case{"deduplicated", FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_DEDUP, false},
             Case{"app execution alias", FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_APPEXECLINK,
                  false},
             Case{"no reparse point, stale tag", FILE_ATTRIBUTE_ARCHIVE, IO_REPARSE_TAG_SYMLINK,
                  false},
         }) {
        EXPECT_EQ(IsLink(c.attributes, c.tag), c.link) << c.what;
    }
}

// One way for a save to fail. Both writers meet the same obstacle but word it differently, so each
// case holds the scratch file's whole message and only the system code for the seal file's.
struct FailureCase {
    const char* name;
    // Prepares the folder; what it returns is held until the writes are done.
    std::function<platform::UniqueFile(const std::filesystem::path& folder)> arrange;
    std::string target;  // relative to the folder
    std::string scratchMessage;
    int sealCode;  // the system's code, whose text ends the seal file's message
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class SealFileFailureWindowsTest : public testing::TestWithParam<FailureCase> {};

TEST_P(SealFileFailureWindowsTest, TargetUnchangedAndNoTemporaryLeft) {
    const FailureCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder.path() / "seal.bin", kOldContents);
    // Must stay a named local: it keeps the case's handle open through both writes and the checks
    // after them. A case without an arrangement holds an empty handle.
    const platform::UniqueFile held = c.arrange ? c.arrange(folder.path()) : platform::UniqueFile();
    const std::string target = folder / c.target;
    // Read after the arrangement, so the folder "dir" that one case creates counts as already
    // there.
    const auto namesBefore = NamesIn(folder.path());

    EXPECT_EQ(ErrorOf([&] { WriteScratchFile(target, kSealed); }), c.scratchMessage);
    // The expected text is put together at run time, because the full path differs on each run and
    // the system's wording depends on its language.
    EXPECT_EQ(ErrorOf([&] { WriteSealFile(target, kSealed); }),
              "Cannot create file \"" + FullPath(target) + "\". " +
                  platform::SystemErrorText(c.sealCode));

    ::SetFileAttributesW((folder.path() / "seal.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(folder.path() / "seal.bin"), kOldContents);
    EXPECT_EQ(NamesIn(folder.path()), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SealFileFailureWindowsTest,
    testing::Values(FailureCase{"ReadOnlyFile",
                                [](const std::filesystem::path& folder) {
                                    ::SetFileAttributesW((folder / "seal.bin").c_str(),
                                                         FILE_ATTRIBUTE_READONLY);
                                    // The attribute alone causes the failure, so there is nothing
                                    // to hold open.
                                    return platform::UniqueFile();
                                },
                                "seal.bin", "File access denied", ERROR_ACCESS_DENIED},
                    FailureCase{"MissingFolder", nullptr, "no\\such\\folder\\seal.bin",
                                "Invalid filename", ERROR_PATH_NOT_FOUND},
                    FailureCase{"TargetIsAFolder",
                                [](const std::filesystem::path& folder) {
                                    std::filesystem::create_directory(folder / "dir");
                                    return platform::UniqueFile();
                                },
                                "dir", "File access denied", ERROR_ACCESS_DENIED},
                    // Another program reading the file lets nobody write it meanwhile.
                    FailureCase{"HeldOpenByAnotherProgram",
                                [](const std::filesystem::path& folder) {
                                    // The handle shares reading only, so deleting or renaming over
                                    // the file is refused as well as writing to it. The test can
                                    // still read the contents back while it is held.
                                    return platform::UniqueFile(
                                        ::CreateFileW((folder / "seal.bin").c_str(), GENERIC_READ,
                                                      FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                      FILE_ATTRIBUTE_NORMAL, nullptr));
                                },
                                "seal.bin", platform::SystemErrorText(ERROR_SHARING_VIOLATION),
                                ERROR_SHARING_VIOLATION}),
    CaseName);

}  // namespace
}  // namespace seal
