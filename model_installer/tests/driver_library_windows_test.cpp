#include <gtest/gtest.h>
#include <windows.h>

#include "driver_library.h"
#include "executable_folder.h"
#include "installer_error.h"
#include "temp_folder.h"

namespace installer {
namespace {

// The driver, built beside this test program, stands in for any library.
const std::string kDriver = "dbxfb.dll";

TEST(DriverLibraryWindows, ABareNameLoadsFromTheExecutablesFolder) {
    const DriverLibrary library(kDriver, ExecutableFolder());
    EXPECT_NE(library.EntryPoint("getSQLDriverINTERBASE"), nullptr);
    EXPECT_THROW(library.EntryPoint("getSQLDriverOTHER"), Error);
}

// A library planted in the folder the program is started from must not load.
TEST(DriverLibraryWindows, TheCurrentFolderIsNeverSearched) {
    TempFolder folder;
    std::filesystem::copy_file(std::filesystem::u8path(ExecutableFolder()) / kDriver,
                               folder.path() / "planted.dll");
    wchar_t previous[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.path().wstring().c_str()));
    EXPECT_THROW(DriverLibrary("planted.dll", ExecutableFolder()), Error);
    EXPECT_NO_THROW(DriverLibrary((folder.path() / "planted.dll").string(), ExecutableFolder()))
        << "a full path loads from where it points";
    ::SetCurrentDirectoryW(previous);
}

}  // namespace
}  // namespace installer
