#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "driver_library.h"
#include "executable_path.h"
#include "installer_error.h"
#include "library_search_windows.h"
#include "temp_folder.h"

namespace installer {
namespace {

// The driver, built beside this test program, stands in for any library.
const std::string kDriver = "dbxfb.dll";

TEST(DriverLibraryWindows, ABareNameLoadsFromTheExecutablesFolder) {
    const DriverLibrary library(kDriver, platform::ExecutableFolder());
    EXPECT_NE(library.EntryPoint("getSQLDriverINTERBASE"), nullptr);
    EXPECT_THROW(library.EntryPoint("getSQLDriverOTHER"), Error);
}

// A library planted in the folder the program is started from must not load.
TEST(DriverLibraryWindows, TheCurrentFolderIsNeverSearched) {
    TempFolder folder;
    std::filesystem::copy_file(std::filesystem::u8path(platform::ExecutableFolder()) / kDriver,
                               folder.path() / "planted.dll");
    wchar_t previous[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.path().wstring().c_str()));
    EXPECT_THROW(DriverLibrary("planted.dll", platform::ExecutableFolder()), Error);
    EXPECT_NO_THROW(
        DriverLibrary((folder.path() / "planted.dll").string(), platform::ExecutableFolder()))
        << "a full path loads from where it points";
    ::SetCurrentDirectoryW(previous);
}

// With the safe search flags and without them (Windows 7 lacking update KB2533623), one rule: a
// bare name from beside the program or the system folder, a full path from there, with forward
// slashes too; never the current folder, nor a path relative to it.
class LibrarySearchWindows : public testing::TestWithParam<bool> {};

TEST_P(LibrarySearchWindows, BesideTheProgramTheSystemOrAFullPathOnly) {
    TempFolder folder;
    std::filesystem::copy_file(std::filesystem::u8path(platform::ExecutableFolder()) / kDriver,
                               folder.path() / "planted.dll");
    std::wstring forward = (folder.path() / "planted.dll").wstring();
    std::replace(forward.begin(), forward.end(), L'\\', L'/');
    wchar_t previous[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.path().wstring().c_str()));
    struct Case {
        std::wstring name;
        bool loads;
    };
    // The bare planted name comes before its paths: a loaded library answers to its name.
    for (const Case& c :
         {Case{L"planted.dll", false}, Case{L".\\planted.dll", false}, Case{L"dbxfb.dll", true},
          Case{L"version.dll", true}, Case{(folder.path() / "planted.dll").wstring(), true},
          Case{forward, true}}) {
        const HMODULE library = library_search::LoadNamedLibrary(c.name, GetParam());
        EXPECT_EQ(library != nullptr, c.loads) << std::filesystem::path(c.name).string();
        if (library) ::FreeLibrary(library);
    }
    ::SetCurrentDirectoryW(previous);
}

INSTANTIATE_TEST_SUITE_P(Ways, LibrarySearchWindows, testing::Values(true, false),
                         [](const auto& tested) {
                             return tested.param ? "SafeSearchFlags" : "FullPathsOnly";
                         });

}  // namespace
}  // namespace installer
