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

}  // namespace
}  // namespace installer
