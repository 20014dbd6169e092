#include <gtest/gtest.h>
#include <sys/stat.h>

#include "settings_file.h"
#include "temp_folder.h"

namespace installer {
namespace {

TEST(SettingsFileLinux, FifoWithoutWriterReadsEmptyAtOnce) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(SettingsFile::Load(folder / "fifo").SectionLines(""), std::vector<std::string>{});
}

// Text without a byte-order mark is taken as it is on Linux, whatever its encoding; on Windows it
// is read in the ANSI code page (settings_text_windows_test.cpp).
TEST(SettingsFileLinux, BytesStayBytes) {
    const SettingsFile file = SettingsFile::Parse("[Conn]\nNome=Jo\xE3o \xC3\xA7\n");
    EXPECT_EQ(file.Value("Conn", "NOME"), "Jo\xE3o \xC3\xA7");
    EXPECT_EQ(file.SectionLines("Conn"), std::vector<std::string>{"Nome=Jo\xE3o \xC3\xA7"});
}

}  // namespace
}  // namespace installer
