// The connection against the recording driver: what reaches a driver, in which order, and how
// every failure ends for the user.
#include "sql_connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core_path.h"
#include "data_module.h"
#include "installer_error.h"
#include "recording_log.h"
#include "scoped_transaction.h"
#include "temp_folder.h"
#include "test_run_log.h"
#include "watching_user.h"

namespace installer {
namespace {

// The build names the library by its path on the build machine; made absolute, it is a full path
// in this platform's form (under Wine, on the drive of the build folder the test starts in).
const std::string kRecordingDriver = CorePath(std::filesystem::u8path(RECORDING_DRIVER));
const std::string kDrivers = "[Interbase]\nLibraryName=" + kRecordingDriver +
                             "\nVendorLib= client.so \n"
                             "GetDriverFunc=getSQLDriverINTERBASE\n";

class Connection : public testing::Test {
  protected:
    void SetUp() override {
        SetRecordingLog(folder_.path() / "calls.log");
        Write("dbxdrivers.ini", kDrivers);
    }
    void Write(const std::string& name, const std::string& text) {
        WriteBytes(folder_.path() / name, text);
    }
    std::vector<std::string> Calls() const {
        std::ifstream in(folder_.path() / "calls.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string Folder() const { return CorePath(folder_.path()); }
    // Its lines end in "\n" alone, as on Linux.
    std::string LogText() const {
        std::string text = ReadBytes(std::filesystem::u8path(log_.Path()));
        std::erase(text, '\r');
        return text;
    }

    TempFolder folder_;
    RunLog log_ = TestRunLog(Folder());
};

TEST_F(Connection, OptionsReachTheDriverInOrderAndEmptyOnesDoNot) {
    Write("dbxconnections.ini",
          "; the product's connection\n"
          "[quilvaneconnection]\n"
          "DriverName=Interbase\n"
          "Database= /data/quilvane.fdb \n"
          "User_Name=SYSDBA\n"
          "Password=s=cret\n"
          "Connection Timeout=30\n"
          "Lock Timeout=+10\n"
          "SqlDialect= +3\n"
          "RoleName=\n"
          "HostName=127.0.0.1\n"
          "WaitOnLocks=false\n"
          "CommitRetain=True\n"
          "Interbase TransIsolation=RepeatableRead\n"
          "ServerCharSet=\n"
          "Server Port=3050\n"
          "Trim Char=yes\n"
          "BlobSize=+64\n"
          "ErrorResourceFile=errors.msg\n"
          "Extra=carried along\n");
    WatchingUser user;
    TDM dm(Folder(), user, log_);
    EXPECT_TRUE(dm.SQLConnection1.Connected());
    EXPECT_EQ(user.seen, std::vector<std::string>{});
    // The log tells what was read, loaded and opened, and never the password.
    const std::string log = LogText();
    for (const std::string& line :
         {"Arquivo de configuração " + Folder() +
              "/dbxconnections.ini: lido; seção "
              "[QuilvaneConnection]:",
          std::string("    Database=/data/quilvane.fdb"), std::string("    Password=***"),
          std::string("    Extra=carried along"),
          "Arquivo de configuração " + Folder() + "/dbxdrivers.ini: lido; seção [Interbase]:",
          std::string("    VendorLib=client.so"),
          "Biblioteca do driver carregada: " + kRecordingDriver,
          std::string("Conectado ao banco de dados /data/quilvane.fdb.")}) {
        EXPECT_NE(log.find(" " + line + "\n"), std::string::npos) << line << " in:\n" << log;
    }
    EXPECT_EQ(log.find("s=cret"), std::string::npos) << log;
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "entry client.so|errors.msg",
                           "option 1=127.0.0.1",       // HostName
                           "option 3=0",               // WaitOnLocks
                           "option 4=1",               // CommitRetain
                           "option 8=repeatableread",  // TransIsolation
                           "option 9=3",               // SqlDialect
                           "option 11=3050",           // Server Port
                           "option 13=0",              // Trim Char: only TRUE is true
                           "option 15=30",             // Connection Timeout
                           "option 18=10",             // Lock Timeout
                           "connect /data/quilvane.fdb|SYSDBA|s=cret",
                           "property 1",
                           "option 17=SYSDBA",  // schema
                           "property 2",
                           "option 16=64",  // BlobSize
                           "property 3",
                           "property 4",
                           "property 5",  // the lock wait
                       }));
}

TEST_F(Connection, AbsentLoginValuesAreEmptyAndBlobSizeIsMinusOne) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=db.fdb\n");
    WatchingUser user;
    TDM dm(Folder(), user, log_);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"entry client.so|", "connect db.fdb||", "property 1",
                                        "property 2", "option 16=-1", "property 3", "property 4",
                                        "property 5"}));
}

TEST_F(Connection, TheDriversFileChoosesLibraryAndEntryPoint) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Other\nDatabase=db.fdb\n");
    Write("dbxdrivers.ini", kDrivers + "[Other]\nLibraryName=" + kRecordingDriver +
                                "\nVendorLib=other-client.so\nGetDriverFunc=getSQLDriverOTHER\n");
    WatchingUser user;
    TDM dm(Folder(), user, log_);
    EXPECT_TRUE(dm.SQLConnection1.Connected());
    EXPECT_EQ(Calls().front(), "other entry other-client.so|");
    EXPECT_EQ(dm.SQLConnection1.VendorLib, "other-client.so");
}

TEST_F(Connection, ParametersAreReadOnceBeforeOpening) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=first.fdb\n");
    TSQLConnection connection(Folder(), log_);
    connection.LoadParamsFromFile(CorePath(folder_.path() / "dbxconnections.ini"));
    Write("dbxconnections.ini",
          "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=second.fdb\n");
    connection.Open();
    EXPECT_EQ(Calls().at(1), "connect first.fdb||");
}

TEST_F(Connection, StatementsAndTransactionsGoToTheDriver) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=db.fdb\n");
    WatchingUser user;
    {
        TDM dm(Folder(), user, log_);
        dm.SQLConnection1.StartTransaction();
        EXPECT_EQ(dm.SQLConnection1.Execute("DELETE FROM MODELO"), 1);
        dm.SQLConnection1.Commit();
        dm.SQLConnection1.StartTransaction();
        dm.SQLConnection1.Rollback();
    }
    const auto calls = Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 7, calls.end()),
              (std::vector<std::string>{"start", "execute DELETE FROM MODELO", "commit", "start",
                                        "rollback", "free connection", "free driver"}));
}

// Whichever way a unit of work ends, its transaction does not stay open: committed once, or
// rolled back when the work throws before the commit.
TEST_F(Connection, AScopedTransactionIsCommittedOrRolledBack) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=db.fdb\n");
    WatchingUser user;
    TDM dm(Folder(), user, log_);
    {
        ScopedTransaction transaction(dm.SQLConnection1);
        dm.SQLConnection1.Execute("DELETE FROM MODELO");
        transaction.Commit();
    }
    try {
        ScopedTransaction transaction(dm.SQLConnection1);
        dm.SQLConnection1.Execute("DELETE FROM MODELO");
        throw Error("the insert failed");
    } catch (const Error&) {
    }
    const auto calls = Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 6, calls.end()),
              (std::vector<std::string>{"start", "execute DELETE FROM MODELO", "commit", "start",
                                        "execute DELETE FROM MODELO", "rollback"}));
}

struct FailureCase {
    const char* name;
    std::string cause;        // what the log says of it
    std::string connections;  // "" writes no dbxconnections.ini
    std::string drivers = kDrivers;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ConnectionFailure : public Connection, public testing::WithParamInterface<FailureCase> {};

const std::string kPassword = "Segredo-9f3k";

TEST_P(ConnectionFailure, EveryFailureEndsInTheOneMessage) {
    if (!GetParam().connections.empty()) Write("dbxconnections.ini", GetParam().connections);
    if (GetParam().drivers.empty()) {
        std::filesystem::remove(folder_.path() / "dbxdrivers.ini");
    } else {
        Write("dbxdrivers.ini", GetParam().drivers);
    }
    WatchingUser user;
    TDM dm(Folder(), user, log_);
    EXPECT_FALSE(dm.SQLConnection1.Connected());
    EXPECT_EQ(user.seen, kDatabaseNotFoundSeen);
    for (const std::string& call : Calls()) {
        EXPECT_NE(call.rfind("execute", 0), 0u) << call;
    }
    // The log names the cause, and ends with the failure's own text; never with the password.
    const std::string log = LogText();
    EXPECT_NE(log.find(GetParam().cause), std::string::npos) << log;
    EXPECT_NE(log.find(" Banco de dados não aberto: "), std::string::npos) << log;
    EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
}

const std::string kSection =
    "[QuilvaneConnection]\nDriverName=Interbase\nPassword=" + kPassword + "\n";
const std::string kDriverSection = "[Interbase]\nLibraryName=" + kRecordingDriver + "\n";

INSTANTIATE_TEST_SUITE_P(
    Failures, ConnectionFailure,
    testing::Values(
        FailureCase{"NoConnectionsFile", "/dbxconnections.ini: não encontrado.", ""},
        FailureCase{"NoSection", "seção [QuilvaneConnection] ausente ou vazia.",
                    "[Other]\nDriverName=Interbase\nDatabase=db.fdb\nPassword=" + kPassword + "\n"},
        FailureCase{"NoDatabase", "no Database for QuilvaneConnection", kSection},
        FailureCase{"BlankDatabase", "no Database for QuilvaneConnection",
                    kSection + "Database=   \n"},
        FailureCase{"SqlDialectLetters", "'three' is not a valid integer value for SqlDialect",
                    kSection + "Database=db.fdb\nSqlDialect=three\n"},
        FailureCase{"TimeoutLetters", "'soon' is not a valid integer value for Connection Timeout",
                    kSection + "Database=db.fdb\nConnection Timeout=soon\n"},
        FailureCase{"BlobSizeLetters", "'big' is not a valid integer value for BlobSize",
                    kSection + "Database=db.fdb\nBlobSize=big\n"},
        FailureCase{"LockTimeoutLetters", "'long' is not a valid integer value for Lock Timeout",
                    kSection + "Database=db.fdb\nLock Timeout=long\n"},
        FailureCase{"SignAlone", "'+' is not a valid integer value for SqlDialect",
                    kSection + "Database=db.fdb\nSqlDialect=+\n"},
        FailureCase{"TwoSigns", "'+-3' is not a valid integer value for SqlDialect",
                    kSection + "Database=db.fdb\nSqlDialect=+-3\n"},
        FailureCase{"NoDriversFile", "/dbxdrivers.ini: não encontrado.",
                    kSection + "Database=db.fdb\n", ""},
        FailureCase{"NoDriverSection", "seção [Interbase] ausente ou vazia.",
                    kSection + "Database=db.fdb\n", "[Firebird]\n"},
        FailureCase{"NoVendorLib", "no VendorLib for driver Interbase",
                    kSection + "Database=db.fdb\n",
                    kDriverSection + "GetDriverFunc=getSQLDriverINTERBASE\n"},
        FailureCase{"LibraryWillNotLoad", "cannot load driver library libno-such-driver.so: ",
                    kSection + "Database=db.fdb\n",
                    "[Interbase]\nLibraryName=libno-such-driver.so\nVendorLib=c.so\n"
                    "GetDriverFunc=getSQLDriverINTERBASE\n"},
        FailureCase{"NoSuchEntryPoint", "driver library has no entry point getNothing",
                    kSection + "Database=db.fdb\n",
                    kDriverSection + "VendorLib=c.so\nGetDriverFunc=getNothing\n"},
        FailureCase{
            "ClientLibraryMissing",
            "driver Interbase with missing-client.so: missing-client.so: no such client for the "
            "recording driver",
            kSection + "Database=db.fdb\n",
            kDriverSection + "VendorLib=missing-client.so\nGetDriverFunc=getSQLDriverINTERBASE\n"},
        FailureCase{"ServerRefuses", "connect: refused by the recording driver",
                    kSection + "Database=refuse.fdb\n"},
        FailureCase{"BinaryFile", "seção [QuilvaneConnection] ausente ou vazia.",
                    std::string("\x7f"
                                "ELF\x02\x01\x01\0[QuilvaneConnection]\n",
                                25) +
                        "DriverName=Interbase\nDatabase=db.fdb\n"},
        FailureCase{"CutInTheDatabaseLine", "no Database for QuilvaneConnection",
                    "[QuilvaneConnection]\nDriverName=Interbase\nDatab"},
        FailureCase{"CutInTheSectionHeader", "seção [QuilvaneConnection] ausente ou vazia.",
                    "; settings\n[QuilvaneConn"}),
    [](const auto& info) { return info.param.name; });

// A settings file grown huge (a log pasted into it, say) is still read, and quickly enough.
TEST_F(Connection, HugeSettingsFileIsReadWhole) {
    std::string junk;
    for (int i = 0; i < 1'000'000; ++i) junk += "; line " + std::to_string(i) + " of an old log\n";
    Write("dbxconnections.ini", junk + kSection + "Database=db.fdb\n" + junk);
    WatchingUser user;
    TDM dm(Folder(), user, log_);
    EXPECT_TRUE(dm.SQLConnection1.Connected());
}

TEST_F(Connection, ARefusedConnectReleasesTheDriver) {
    Write("dbxconnections.ini", kSection + "Database=refuse.fdb\n");
    WatchingUser user;
    TDM dm(Folder(), user, log_);
    const auto calls = Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"free connection", "free driver"}));
}

}  // namespace
}  // namespace installer
