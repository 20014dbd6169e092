// The installer's data module on real Firebird, embedded, through the driver the build made.
#include <gtest/gtest.h>

#include "installer_firebird.h"

namespace installer {
namespace {

TEST(ConnectionOnFirebird, CommitsWhatItWasToldAndRollsBackTheRest) {
    InstalledOnFirebird installed;
    installed.CreateDatabase(
        "CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);"
        "INSERT INTO MODELO VALUES ('RW CARD', 21);");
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

}  // namespace
}  // namespace installer
