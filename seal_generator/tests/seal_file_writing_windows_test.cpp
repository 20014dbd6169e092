#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "full_path.h"
#include "io_error.h"
#include "seal.h"
#include "temp_folder.h"
#include "win32_handle.h"
#include "windows_paths.h"

namespace seal {
namespace {

const std::string kSealed = "abc" + Sha256Digest("abc");
const std::string kOldContents = "old contents";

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
        EXPECT_EQ(NamesIn(inside), (std::set<std::wstring>{L"Sel\u00F3.bin", L"Selvor.bin"}));
    }
}

struct FailureCase {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> arrange;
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
    if (c.arrange) c.arrange(folder.path());
    const std::string target = folder / c.target;
    const auto namesBefore = NamesIn(folder.path());

    EXPECT_EQ(ErrorOf([&] { WriteScratchFile(target, kSealed); }), c.scratchMessage);
    EXPECT_EQ(ErrorOf([&] { WriteSealFile(target, kSealed); }),
              "Cannot create file \"" + FullPath(target) + "\". " + SystemErrorText(c.sealCode));

    ::SetFileAttributesW((folder.path() / "seal.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(folder.path() / "seal.bin"), kOldContents);
    EXPECT_EQ(NamesIn(folder.path()), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SealFileFailureWindowsTest,
    testing::Values(
        FailureCase{"ReadOnlyFile",
                    [](const std::filesystem::path& folder) {
                        ::SetFileAttributesW((folder / "seal.bin").c_str(),
                                             FILE_ATTRIBUTE_READONLY);
                    },
                    "seal.bin", "File access denied", ERROR_ACCESS_DENIED},
        FailureCase{"MissingFolder", nullptr, "no\\such\\folder\\seal.bin", "Invalid filename",
                    ERROR_PATH_NOT_FOUND},
        FailureCase{"TargetIsAFolder",
                    [](const std::filesystem::path& folder) {
                        std::filesystem::create_directory(folder / "dir");
                    },
                    "dir", "File access denied", ERROR_ACCESS_DENIED}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace seal
