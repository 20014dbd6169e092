// The installer's data module on real Firebird, embedded, through the driver the build made.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <optional>

#include "core_path.h"
#include "data_module.h"
#include "installer_firebird.h"
#include "local_socket.h"
#include "saved_settings.h"

namespace installer {
namespace {

TEST(ConnectionOnFirebird, CommitsWhatItWasToldAndRollsBackTheRest) {
    InstalledOnFirebird installed;
    installed.CreateDatabase(
        "CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);"
        "INSERT INTO MODELO VALUES ('RW CARD', 21);");
    // Numbers as technicians may write them.
    const std::string settings = installed.folder / "dbxconnections.ini";
    WriteBytes(settings, ReadBytes(settings) + "SqlDialect=+3\nBlobSize=+64\n");
    {
        TDM dm(installed.Folder(), installed.log);
        ASSERT_EQ(dm.DataModuleCreate(), std::nullopt);
        dm.SQLConnection1.StartTransaction();
        EXPECT_EQ(dm.SQLConnection1.Execute("DELETE FROM MODELO WHERE EQUIP = 'RW CARD'"), 1);
        dm.SQLConnection1.Execute("INSERT INTO MODELO (EQUIP, CODIGO) VALUES ('RW CARD', 22)");
        dm.SQLConnection1.Commit();
        dm.SQLConnection1.StartTransaction();
        dm.SQLConnection1.Execute("DELETE FROM MODELO");
        dm.SQLConnection1.Rollback();
    }
    EXPECT_EQ(installed.Models(), std::vector<std::string>{"RW CARD|22"});
}

// A database in a folder whose name has accents opens however Notepad saved the settings that
// name it, and the log says how they were read. The client reads a file name in the locale's
// character set, which Dravelin takes from the desktop (Qt sets it): here a UTF-8 one.
TEST(ConnectionOnFirebird, AnAccentedDatabasePathOpensInEveryEncoding) {
    using enum SettingsEncoding;
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    for (const SettingsEncoding encoding :
         {kUtf8, kUtf8Marked, kUtf16LittleEndian, kUtf16BigEndian}) {
        SCOPED_TRACE(EncodingName(encoding));
        InstalledOnFirebird installed;
        const std::filesystem::path folder = installed.folder.path() / u8"Relógios ÁREA 2";
        std::filesystem::create_directory(folder);
        const std::string database = CorePath(folder / "quilvane.fdb");
        Isql(installed.folder, "CREATE DATABASE '" + database + "';");
        WriteBytes(installed.folder / "dbxconnections.ini",
                   SavedAs("[QuilvaneConnection]\r\nDriverName=Interbase\r\nDatabase=" + database +
                               "\r\nUser_Name=SYSDBA\r\n",
                           encoding));
        TDM dm(installed.Folder(), installed.log);
        EXPECT_EQ(dm.DataModuleCreate(), std::nullopt);
        const std::string log = installed.LogText();
        EXPECT_NE(log.find("dbxconnections.ini: lido como " + EncodingName(encoding) + "; "),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(" Conectado ao banco de dados " + database + ".\n"), std::string::npos)
            << log;
    }
    std::setlocale(LC_ALL, "C");
}

// Whether the start failed for a reason that holds `cause`.
testing::AssertionResult FailedFor(const std::optional<std::string>& failure,
                                   const std::string& cause) {
    if (!failure || failure->find(cause) == std::string::npos) {
        return testing::AssertionFailure() << "no \"" << cause << "\" in: " << failure.value_or("");
    }
    return testing::AssertionSuccess();
}

TEST(ConnectionOnFirebird, AMissingDatabaseOrClientLibraryFailsTheStart) {
    {
        InstalledOnFirebird installed;  // no database created
        TDM dm(installed.Folder(), installed.log);
        EXPECT_TRUE(FailedFor(dm.DataModuleCreate(), installed.database));
        EXPECT_FALSE(dm.SQLConnection1.Connected());
    }
    {
        InstalledOnFirebird installed;
        installed.CreateDatabase("");
        WriteBytes(installed.folder / "dbxdrivers.ini",
                   "[Interbase]\nLibraryName=libdbxfb.so\nVendorLib=libfbclient-none.so\n"
                   "GetDriverFunc=getSQLDriverINTERBASE\n");
        TDM dm(installed.Folder(), installed.log);
        EXPECT_TRUE(
            FailedFor(dm.DataModuleCreate(),
                      "o driver Interbase não iniciou com a biblioteca cliente "
                      "libfbclient-none.so: não foi possível carregar libfbclient-none.so: o "
                      "sistema disse: \"libfbclient-none.so: cannot open shared object file"));
    }
}

// Which libraries were loaded, from where: the driver beside the program, the system's client.
TEST(ConnectionOnFirebird, TheLogNamesTheLibrariesLoaded) {
    InstalledOnFirebird installed;
    installed.CreateDatabase("");
    TDM dm(installed.Folder(), installed.log);
    ASSERT_EQ(dm.DataModuleCreate(), std::nullopt);
    const std::string log = installed.LogText();
    EXPECT_NE(log.find(" Biblioteca do driver carregada: " + installed.Folder() + "/libdbxfb.so\n"),
              std::string::npos)
        << log;
    const std::size_t client = log.find(" Biblioteca cliente carregada pelo driver: /");
    ASSERT_NE(client, std::string::npos) << log;
    EXPECT_NE(log.find("/libfbclient.so.2\n", client), std::string::npos) << log;
}

// The bounds the settings are checked against are values Firebird takes: at each of them the
// database opens, and a transaction (which carries the lock time-out) runs.
TEST(ConnectionOnFirebird, ValuesAtTheirBoundsAreTakenByFirebird) {
    for (const char* setting : {"SqlDialect=1", "Lock Timeout=1", "Lock Timeout=32767",
                                "Connection Timeout=0", "Interbase TransIsolation=DirtyRead"}) {
        SCOPED_TRACE(setting);
        InstalledOnFirebird installed;
        installed.CreateDatabase("CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);");
        const std::string settings = installed.folder / "dbxconnections.ini";
        WriteBytes(settings, ReadBytes(settings) + setting + "\n");
        TDM dm(installed.Folder(), installed.log);
        ASSERT_EQ(dm.DataModuleCreate(), std::nullopt);
        dm.SQLConnection1.StartTransaction();
        dm.SQLConnection1.Execute("INSERT INTO MODELO (EQUIP, CODIGO) VALUES ('RW CARD', 22)");
        dm.SQLConnection1.Commit();
    }
}

// A server that accepts and never answers, and no "Connection Timeout": the technician is told
// after the default wait of 15 s, not the client's three minutes.
TEST(ConnectionOnFirebird, ASilentServerIsGivenUpAfterTheDefaultWait) {
    LocalSocket listener;
    listener.Listen();
    InstalledOnFirebird installed;
    WriteBytes(installed.folder / "dbxconnections.ini",
               "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=/var/lib/quilvane.fdb\n"
               "HostName=127.0.0.1\nServer Port=" +
                   listener.port() + "\nUser_Name=SYSDBA\nPassword=x\n");
    const auto started = std::chrono::steady_clock::now();
    TDM dm(installed.Folder(), installed.log);
    const std::optional<std::string> failure = dm.DataModuleCreate();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    // Firebird's words for it, below the server the settings named.
    EXPECT_TRUE(FailedFor(
        failure, "falha ao conectar: o Firebird disse: \"connection rejected by remote interface"));
    const std::string log = installed.LogText();
    EXPECT_NE(log.find(" HostName=127.0.0.1\n"), std::string::npos) << log;
}

// A login the server refuses: Firebird's own reason as the cause the start-up logs, and neither the
// password given nor the right one in it or in the log.
TEST(ConnectionOnServer, ARefusedPasswordFailsWithFirebirdsReasonAndNeverShowsIt) {
    InstalledOnFirebird installed;
    ServerDatabase server(installed, FIREBIRD_SERVER_ENV, "", "");
    const std::string right = server.env["FIREBIRD_PASSWORD"];
    const std::string wrong = "Errada" + right.substr(0, 6);
    const std::string settingsFile = installed.folder / "dbxconnections.ini";
    std::string settings = ReadBytes(settingsFile);
    settings.replace(settings.find("Password=") + 9, right.size(), wrong);
    WriteBytes(settingsFile, settings);
    std::optional<std::string> failure;
    {
        TDM dm(installed.Folder(), installed.log);
        failure = dm.DataModuleCreate();
        EXPECT_FALSE(dm.SQLConnection1.Connected());
    }
    EXPECT_TRUE(FailedFor(
        failure,
        "falha ao conectar: o Firebird disse: \"Your user name and password are not defined"));
    const std::string log = installed.LogText();
    EXPECT_NE(log.find(" Password=***\n"), std::string::npos) << log;
    for (const std::string& text : {log, *failure}) {
        EXPECT_EQ(text.find(wrong), std::string::npos) << text;
        EXPECT_EQ(text.find(right), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace installer
