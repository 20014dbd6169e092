#include <windows.h>

#include <gtest/gtest.h>

#include "core_path.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "win32_handle.h"

namespace installer {
namespace {

platform::UniqueFile OpenElsewhere(const std::filesystem::path& path, DWORD access, DWORD share) {
    return platform::UniqueFile(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

// A technician's editor holding the file open for writing leaves it readable as it stands; a
// program that shares it with nobody makes it read as empty, and for that moment only.
TEST(SettingsFileWindows, ReadBesideAnEditorButNotBesideAProgramThatSharesNothing) {
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "dbxconnections.ini";
    WriteBytes(path, "[Conn]\r\nHost=db\r\n");
    {
        const platform::UniqueFile editor =
            OpenElsewhere(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ);
        ASSERT_TRUE(editor);
        EXPECT_EQ(SettingsFile::Load(CorePath(path)).Value("Conn", "Host"), "db");
    }
    {
        const platform::UniqueFile holder = OpenElsewhere(path, GENERIC_READ, 0);
        ASSERT_TRUE(holder);
        EXPECT_EQ(SettingsFile::Load(CorePath(path)).SectionLines("Conn"),
                  std::vector<std::string>{});
    }
    EXPECT_EQ(SettingsFile::Load(CorePath(path)).Value("Conn", "Host"), "db");
}

}  // namespace
}  // namespace installer
