// Dravelin.exe's data module under Wine, on the real Firebird through dbxfb.dll and the test
// bridge, where Database is a Linux path: a database in a folder named with accents opens however
// Notepad saved dbxconnections.ini, and the log tells how it was read, its paths with backslashes.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core_path.h"
#include "data_module.h"
#include "executable_path.h"
#include "saved_settings.h"
#include "temp_folder.h"
#include "test_run_log.h"

namespace installer {
namespace {

TEST(SettingsOnFirebirdWindows, AnAccentedDatabasePathOpensInEveryEncoding) {
    using enum SettingsEncoding;
    // The ANSI file is written in Windows-1252, the prefix's code page as Wine makes it here.
    ASSERT_EQ(::GetACP(), 1252u);
    const std::string database = ACCENTED_DATABASE;  // made by the test's fixture
    for (const SettingsEncoding encoding :
         {kUtf8, kUtf8Marked, kUtf16LittleEndian, kUtf16BigEndian, kAnsi}) {
        SCOPED_TRACE(EncodingName(encoding));
        TempFolder installation;
        const std::filesystem::path built = std::filesystem::u8path(platform::ExecutableFolder());
        for (const char* file : {"dbxfb.dll", "dbxdrivers.ini"}) {
            std::filesystem::copy_file(built / file, installation.path() / file);
        }
        WriteBytes(installation.path() / "dbxconnections.ini",
                   SavedAs("[QuilvaneConnection]\r\nDriverName=Interbase\r\nDatabase=" + database +
                               "\r\nUser_Name=SYSDBA\r\n",
                           encoding));
        const std::string folder = CorePath(installation.path());
        std::optional<std::string> failure;
        std::string log;
        {
            RunLog runLog = TestRunLog(folder);
            TDM dm(folder, runLog);
            failure = dm.DataModuleCreate();
            log = ReadBytes(std::filesystem::u8path(runLog.Path()));
        }
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_NE(log.find(" Arquivo de configuração " + folder +
                           "\\dbxconnections.ini: lido como " + EncodingName(encoding) + "; "),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(" Arquivo de configuração " + folder + "\\dbxdrivers.ini: "),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(" Conectado ao banco de dados " + database + ".\r\n"), std::string::npos)
            << log;
    }
}

}  // namespace
}  // namespace installer
