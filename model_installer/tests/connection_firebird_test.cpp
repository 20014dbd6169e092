// The installer's data module on real Firebird, embedded, through the driver the build made.
#include <gtest/gtest.h>

#include <chrono>

#include "installer_firebird.h"
#include "local_socket.h"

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
        WatchingUser user;
        TDM dm(installed.Folder(), user, installed.log);
        ASSERT_TRUE(dm.SQLConnection1.Connected());
        EXPECT_EQ(user.seen, std::vector<std::string>{});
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

// Whether the run's log says the database was not opened, for a reason that holds `cause`.
testing::AssertionResult LoggedNotOpened(const std::string& log, const std::string& cause) {
    const std::size_t at = log.find(" Banco de dados não aberto: ");
    if (at == std::string::npos || log.find(cause, at) == std::string::npos) {
        return testing::AssertionFailure() << "no \"" << cause << "\" in:\n" << log;
    }
    return testing::AssertionSuccess();
}

TEST(ConnectionOnFirebird, AMissingDatabaseOrClientLibraryIsTheOneMessage) {
    {
        InstalledOnFirebird installed;  // no database created
        WatchingUser user;
        TDM dm(installed.Folder(), user, installed.log);
        EXPECT_FALSE(dm.SQLConnection1.Connected());
        EXPECT_EQ(user.seen, kDatabaseNotFoundSeen);
        EXPECT_TRUE(LoggedNotOpened(installed.LogText(), installed.database));
    }
    {
        InstalledOnFirebird installed;
        installed.CreateDatabase("");
        WriteBytes(installed.folder / "dbxdrivers.ini",
                   "[Interbase]\nLibraryName=libdbxfb.so\nVendorLib=libfbclient-none.so\n"
                   "GetDriverFunc=getSQLDriverINTERBASE\n");
        WatchingUser user;
        TDM dm(installed.Folder(), user, installed.log);
        EXPECT_EQ(user.seen, kDatabaseNotFoundSeen);
        EXPECT_TRUE(LoggedNotOpened(installed.LogText(),
                                    "libfbclient-none.so: cannot open shared object file"));
    }
}

// Which libraries were loaded, from where: the driver beside the program, the system's client.
TEST(ConnectionOnFirebird, TheLogNamesTheLibrariesLoaded) {
    InstalledOnFirebird installed;
    installed.CreateDatabase("");
    WatchingUser user;
    TDM dm(installed.Folder(), user, installed.log);
    ASSERT_TRUE(dm.SQLConnection1.Connected());
    const std::string log = installed.LogText();
    EXPECT_NE(log.find(" Biblioteca do driver carregada: " + installed.Folder() + "/libdbxfb.so\n"),
              std::string::npos)
        << log;
    const std::size_t client = log.find(" Biblioteca cliente carregada pelo driver: /");
    ASSERT_NE(client, std::string::npos) << log;
    EXPECT_NE(log.find("/libfbclient.so.2\n", client), std::string::npos) << log;
}

// Numbers the settings take as numbers but the driver cannot honour: running on the default
// instead would wait, or speak a dialect, other than the settings say.
TEST(ConnectionOnFirebird, AValueTheDriverRefusesFailsTheStart) {
    for (const char* setting :
         {"SqlDialect=4", "Lock Timeout=0", "Lock Timeout=60000", "Connection Timeout=-1"}) {
        SCOPED_TRACE(setting);
        InstalledOnFirebird installed;
        installed.CreateDatabase("CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);");
        const std::string settings = installed.folder / "dbxconnections.ini";
        WriteBytes(settings, ReadBytes(settings) + setting + "\n");
        WatchingUser user;
        TDM dm(installed.Folder(), user, installed.log);
        EXPECT_FALSE(dm.SQLConnection1.Connected());
        EXPECT_EQ(user.seen, kDatabaseNotFoundSeen);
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
               "HostName=127.0.0.1\nServer Port=" + listener.port() +
                   "\nUser_Name=SYSDBA\nPassword=x\n");
    const auto started = std::chrono::steady_clock::now();
    WatchingUser user;
    TDM dm(installed.Folder(), user, installed.log);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    EXPECT_EQ(user.seen, kDatabaseNotFoundSeen);
    // Firebird's words for it, below the server the settings named.
    const std::string log = installed.LogText();
    EXPECT_TRUE(LoggedNotOpened(log, "connect: connection rejected by remote interface"));
    EXPECT_NE(log.find(" HostName=127.0.0.1\n"), std::string::npos) << log;
}

// A login the server refuses: Firebird's own reason in the log, and neither the password given
// nor the right one.
TEST(ConnectionOnServer, ARefusedPasswordIsLoggedWithFirebirdsReasonAndNeverShown) {
    InstalledOnFirebird installed;
    ServerDatabase server(installed, FIREBIRD_SERVER_ENV, "", "");
    const std::string right = server.env["FIREBIRD_PASSWORD"];
    const std::string wrong = "Errada" + right.substr(0, 6);
    const std::string settingsFile = installed.folder / "dbxconnections.ini";
    std::string settings = ReadBytes(settingsFile);
    settings.replace(settings.find("Password=") + 9, right.size(), wrong);
    WriteBytes(settingsFile, settings);
    WatchingUser user;
    {
        TDM dm(installed.Folder(), user, installed.log);
        EXPECT_FALSE(dm.SQLConnection1.Connected());
    }
    EXPECT_EQ(user.seen, kDatabaseNotFoundSeen);
    const std::string log = installed.LogText();
    EXPECT_TRUE(LoggedNotOpened(log, "connect: Your user name and password are not defined"));
    EXPECT_NE(log.find(" Password=***\n"), std::string::npos) << log;
    EXPECT_EQ(log.find(wrong), std::string::npos) << log;
    EXPECT_EQ(log.find(right), std::string::npos) << log;
}

}  // namespace
}  // namespace installer
