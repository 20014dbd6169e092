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
        TDM dm(installed.Folder(), user);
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

TEST(ConnectionOnFirebird, AMissingDatabaseOrClientLibraryIsTheOneMessage) {
    {
        InstalledOnFirebird installed;  // no database created
        WatchingUser user;
        TDM dm(installed.Folder(), user);
        EXPECT_FALSE(dm.SQLConnection1.Connected());
        EXPECT_EQ(user.seen, kDatabaseNotFoundSeen);
    }
    {
        InstalledOnFirebird installed;
        installed.CreateDatabase("");
        WriteBytes(installed.folder / "dbxdrivers.ini",
                   "[Interbase]\nLibraryName=libdbxfb.so\nVendorLib=libfbclient-none.so\n"
                   "GetDriverFunc=getSQLDriverINTERBASE\n");
        WatchingUser user;
        TDM dm(installed.Folder(), user);
        EXPECT_EQ(user.seen, kDatabaseNotFoundSeen);
    }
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
        TDM dm(installed.Folder(), user);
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
    TDM dm(installed.Folder(), user);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    EXPECT_EQ(user.seen, kDatabaseNotFoundSeen);
}

}  // namespace
}  // namespace installer
