// The connection against the recording driver: what reaches a driver, in which order and as
// what, and what every failure gives back.
#include "sql_connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "case_name.h"
#include "core_path.h"
#include "data_module.h"
#include "installer_error.h"
#include "recording_log.h"
#include "scoped_transaction.h"
#include "settings_text.h"
#include "temp_folder.h"
#include "test_run_log.h"

namespace installer {
namespace {

// The build names the library by its path on the build machine; made absolute, it is a full path
// in this platform's form (under Wine, on the drive of the build folder the test starts in).
const std::string kRecordingDriver = CorePath(std::filesystem::u8path(RECORDING_DRIVER));
// The spaces around client.so are deliberate: the log and the driver are both expected to show the
// name without them. SetUp writes this text for every test, and FailureCase uses it as its
// default.
const std::string kDrivers = "[Interbase]\nLibraryName=" + kRecordingDriver +
                             "\nVendorLib= client.so \n"
                             "GetDriverFunc=getSQLDriverINTERBASE\n";

// Gives each test a folder of its own, holding the settings files, the run log and calls.log,
// where the recording driver notes what it was asked to do. A test writes the settings, opens a
// connection and compares the noted calls.
class Connection : public testing::Test {
  protected:
    void SetUp() override {
        // Names the file that Calls() reads back, so it has to be set before a test makes the
        // driver do anything.
        SetRecordingLog(folder_.path() / "calls.log");
        Write("dbxdrivers.ini", kDrivers);
    }
    void Write(const std::string& name, const std::string& text) {
        WriteBytes(folder_.path() / name, text);
    }
    // Reads the file afresh at each call, so the result is a snapshot. If the driver was never
    // reached and there is no file, the stream fails to open and the list is empty.
    std::vector<std::string> Calls() const {
        std::ifstream in(folder_.path() / "calls.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string Folder() const { return CorePath(folder_.path()); }
    // A file of the folder as the connection names it, with the platform's separators.
    std::string PathOf(const std::string& name) const { return CorePath(folder_.path() / name); }
    // Its lines end in "\n" alone, as on Linux.
    std::string LogText() const {
        std::string text = ReadBytes(std::filesystem::u8path(log_.Path()));
        std::erase(text, '\r');
        return text;
    }

    // Must be declared before log_, whose initializer calls Folder() and so needs folder_ already
    // built. Destruction runs the other way, so the log goes before its folder.
    TempFolder folder_;
    RunLog log_ = TestRunLog(Folder());
};

TEST_F(Connection, OptionsReachTheDriverInOrderAndEmptyOnesDoNot) {
    // The section is written in lower case and still has to be found as QuilvaneConnection. The
    // values try the conversions: "+10" arrives as 10, " +3" as 3, and the password "s=cret" keeps
    // its second equals sign. The empty RoleName and ServerCharSet must produce no option at all,
    // and the unknown key Extra shows up in the log but in no call.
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
    TDM dm(Folder(), log_);
    // An empty optional means that the connection opened; otherwise it holds the text of the
    // failure.
    EXPECT_EQ(dm.DataModuleCreate(), std::nullopt);
    EXPECT_TRUE(dm.SQLConnection1.Connected());
    // The log tells what was read, loaded and opened, and never the password.
    const std::string log = LogText();
    // These settings carry no mark and only ASCII text of their own. Such a file is expected under
    // the name of kAnsi, although ASCII is well-formed UTF-8 too.
    const std::string ascii = "lido como " + EncodingName(SettingsEncoding::kAnsi);
    // The elements of a braced list in a range-for must share one type, hence the explicit
    // std::string around the plain literals.
    for (const std::string& line :
         {"Arquivo de configuração " + PathOf("dbxconnections.ini") + ": " + ascii +
              "; seção [QuilvaneConnection]:",
          std::string("    Database=/data/quilvane.fdb"), std::string("    Password=***"),
          std::string("    Extra=carried along"),
          "Arquivo de configuração " + PathOf("dbxdrivers.ini") + ": " + ascii +
              "; seção [Interbase]:",
          std::string("    VendorLib=client.so"),
          "Biblioteca do driver carregada: " + kRecordingDriver,
          std::string("Conectado ao banco de dados /data/quilvane.fdb.")}) {
        // The space before and the line break after tie the match to the end of a log line. A
        // VendorLib logged with its trailing space, for instance, would not be found.
        EXPECT_NE(log.find(" " + line + "\n"), std::string::npos) << line << " in:\n" << log;
    }
    EXPECT_EQ(log.find("s=cret"), std::string::npos) << log;
    // Texts quoted, numbers bare: each crosses as what it is.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "entry client.so|errors.msg",
                           "option 1='127.0.0.1'",  // HostName
                           "option 3=0",            // WaitOnLocks
                           "option 4=1",            // CommitRetain
                           "option 8=1",            // TransIsolation: repeatable read
                           "option 9=3",            // SqlDialect
                           "option 11='3050'",      // Server Port
                           "option 13=0",           // Trim Char: only TRUE is true
                           "option 15=30",          // Connection Timeout
                           "option 18=10",          // Lock Timeout
                           "connect /data/quilvane.fdb|SYSDBA|s=cret", "property 1",
                           "option 17='SYSDBA'",  // schema
                           "property 2",
                           "option 16=64",  // BlobSize
                           "property 3", "property 4",
                           "property 5",  // the lock wait
                       }));
}

// A missing BlobSize still sends option 16, as -1, whereas the other absent settings send nothing.
// Without User_Name the schema option 17, seen between properties 1 and 2 when a user is given, is
// left out, and connect gets two empty fields after the database.
TEST_F(Connection, AbsentLoginValuesAreEmptyAndBlobSizeIsMinusOne) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=db.fdb\n");
    TDM dm(Folder(), log_);
    EXPECT_EQ(dm.DataModuleCreate(), std::nullopt);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"entry client.so|", "connect db.fdb||",
                                                 "property 1", "property 2", "option 16=-1",
                                                 "property 3", "property 4", "property 5"}));
}

// Both sections load the same library, so only the entry point and VendorLib can tell them apart.
// getSQLDriverOTHER notes itself as "other entry", which proves that DriverName=Other led to the
// [Other] section.
TEST_F(Connection, TheDriversFileChoosesLibraryAndEntryPoint) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Other\nDatabase=db.fdb\n");
    Write("dbxdrivers.ini", kDrivers + "[Other]\nLibraryName=" + kRecordingDriver +
                                "\nVendorLib=other-client.so\nGetDriverFunc=getSQLDriverOTHER\n");
    TDM dm(Folder(), log_);
    EXPECT_EQ(dm.DataModuleCreate(), std::nullopt);
    EXPECT_EQ(Calls().front(), "other entry other-client.so|");
}

// Opening reads nothing of dbxconnections.ini again, not even the driver's name.
TEST_F(Connection, ParametersAreReadOnceBeforeOpening) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=first.fdb\n");
    TSQLConnection connection(Folder(), log_);
    // LoadParamsFromFile is given only a path, so the section to read has to be named beforehand.
    connection.ConnectionName = "QuilvaneConnection";
    connection.LoadParamsFromFile(PathOf("dbxconnections.ini"));
    // Both files change between loading and opening, and [Other] is made fully usable. Reading the
    // parameters again would therefore show up as "other entry" and second.fdb in the calls, not
    // as a failure to find the driver.
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Other\nDatabase=second.fdb\n");
    Write("dbxdrivers.ini", kDrivers + "[Other]\nLibraryName=" + kRecordingDriver +
                                "\nVendorLib=other-client.so\nGetDriverFunc=getSQLDriverOTHER\n");
    connection.Open();
    // at() throws on a missing element, so an opening that noted no calls fails the test instead
    // of reading past the end.
    EXPECT_EQ(Calls().at(0), "entry client.so|");
    EXPECT_EQ(Calls().at(1), "connect first.fdb||");
}

// The bounds of each checked value are values the driver is given, as numbers.
TEST_F(Connection, ValuesAtTheirBoundsReachTheDriver) {
    // Each case adds one setting to a minimal section and names the call it must cause. The
    // numbers sit on the edges of what is accepted, such as 1 and 32767 for Lock Timeout, with the
    // values just outside among the failure cases below. A service name as Server Port crosses as
    // quoted text. For TransIsolation, DirtyRead gives 2 and serializable gives 0, beside the 1 of
    // RepeatableRead in the first test.
    const struct {
        const char* setting;
        const char* call;
    } cases[] = {
        {"SqlDialect=1", "option 9=1"},
        {"Connection Timeout=0", "option 15=0"},
        {"Connection Timeout=2147483647", "option 15=2147483647"},
        {"Lock Timeout=1", "option 18=1"},
        {"Lock Timeout=32767", "option 18=32767"},
        {"Server Port=gds_db", "option 11='gds_db'"},
        {"BlobSize=-2147483648", "option 16=-2147483648"},
        {"Interbase TransIsolation=DirtyRead", "option 8=2"},
        {"Interbase TransIsolation=serializable", "option 8=0"},  // read committed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // The cases share one folder and so one calls.log. Emptying it makes sure that a match
        // comes from this case and not from an earlier one.
        Write("calls.log", "");
        Write("dbxconnections.ini",
              "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=db.fdb\n" +
                  std::string(c.setting) + "\n");
        TDM dm(Folder(), log_);
        EXPECT_EQ(dm.DataModuleCreate(), std::nullopt);
        const std::vector<std::string> calls = Calls();
        // Whole lines are compared, so "option 18=1" is not satisfied by "option 18=10". The
        // position among the other calls is not checked here.
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.call), calls.end());
    }
}

TEST_F(Connection, StatementsAndTransactionsGoToTheDriver) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=db.fdb\n");
    {
        // The inner block ends dm before the calls are read, because its destruction is what adds
        // "free connection" and "free driver".
        TDM dm(Folder(), log_);
        ASSERT_EQ(dm.DataModuleCreate(), std::nullopt);
        dm.SQLConnection1.StartTransaction();
        EXPECT_EQ(dm.SQLConnection1.Execute("DELETE FROM MODELO"), 1);
        dm.SQLConnection1.Commit();
        dm.SQLConnection1.StartTransaction();
        dm.SQLConnection1.Rollback();
    }
    const auto calls = Calls();
    // Takes the last seven calls, leaving out those made while opening. The connection has to be
    // freed before the driver it came from.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 7, calls.end()),
              (std::vector<std::string>{"start", "execute DELETE FROM MODELO", "commit", "start",
                                        "rollback", "free connection", "free driver"}));
}

// Whichever way a unit of work ends, its transaction does not stay open: committed once, or
// rolled back when the work throws before the commit.
TEST_F(Connection, AScopedTransactionIsCommittedOrRolledBack) {
    Write("dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=db.fdb\n");
    TDM dm(Folder(), log_);
    ASSERT_EQ(dm.DataModuleCreate(), std::nullopt);
    {
        ScopedTransaction transaction(dm.SQLConnection1);
        dm.SQLConnection1.Execute("DELETE FROM MODELO");
        transaction.Commit();
    }
    try {
        // The throw leaves the block before any Commit(), so the destructor of transaction rolls
        // back during unwinding, before the handler is entered.
        ScopedTransaction transaction(dm.SQLConnection1);
        dm.SQLConnection1.Execute("DELETE FROM MODELO");
        throw Error("the insert failed");
    } catch (const Error&) {
    }
    const auto calls = Calls();
    // dm is still alive, so no freeing calls follow and the last six are exactly the two units of
    // work. A rollback after the commit would break the comparison.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 6, calls.end()),
              (std::vector<std::string>{"start", "execute DELETE FROM MODELO", "commit", "start",
                                        "execute DELETE FROM MODELO", "rollback"}));
}

// One way for opening to fail: the settings to write and the texts to look for. Cases that concern
// only dbxconnections.ini can stop after the third field, as the rest have defaults.
struct FailureCase {
    const char* name;
    std::string failure;      // what the failure says of its cause
    std::string connections;  // "" writes no dbxconnections.ini
    // An empty text here removes the file that SetUp already wrote, so it stands for a missing
    // dbxdrivers.ini and not for an empty one.
    std::string drivers = kDrivers;
    // The empty default is found in any string, so the check of the log then passes whatever the
    // log says.
    std::string logged = "";  // what the log says of it
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// Connection brings the folder, the logs and SetUp, and WithParamInterface adds GetParam().
class ConnectionFailure : public Connection, public testing::WithParamInterface<FailureCase> {};

// Unusual enough that finding it in a message means that it leaked, not that the words happen to
// coincide.
const std::string kPassword = "Segredo-9f3k";

// The failure comes back with its cause, the connection stays closed, and no statement has gone
// to the driver; neither the cause nor the log holds the password.
TEST_P(ConnectionFailure, EveryFailureComesBackWithItsCause) {
    const FailureCase& c = GetParam();
    if (!c.connections.empty()) Write("dbxconnections.ini", c.connections);
    if (c.drivers.empty()) {
        std::filesystem::remove(folder_.path() / "dbxdrivers.ini");
    } else {
        Write("dbxdrivers.ini", c.drivers);
    }
    TDM dm(Folder(), log_);
    const std::optional<std::string> failure = dm.DataModuleCreate();
    // Has to stop the test when there is no failure, since the lines below dereference the
    // optional.
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find(c.failure), std::string::npos) << *failure;
    EXPECT_FALSE(dm.SQLConnection1.Connected());
    EXPECT_THROW(dm.SQLConnection1.Execute("DELETE FROM MODELO"), Error);
    for (const std::string& call : Calls()) {
        // rfind with position 0 can match only at the start of the line, so any result other than
        // 0 means that the call is not an execute.
        EXPECT_NE(call.rfind("execute", 0), 0u) << call;
    }
    const std::string log = LogText();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_EQ(failure->find(kPassword), std::string::npos) << *failure;
    EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
}

// The strings here are joined at start-up in the order they are defined, so kSection has to stay
// below kPassword and kOpens below kSection. kSection lacks a Database on purpose.
const std::string kSection =
    "[QuilvaneConnection]\nDriverName=Interbase\nPassword=" + kPassword + "\n";
// Ends inside the section, so a case can append a single bad setting and have everything else in
// order.
const std::string kOpens = kSection + "Database=db.fdb\n";
// Holds neither VendorLib nor GetDriverFunc, so that each case can leave one out or give a wrong
// one.
const std::string kDriverSection = "[Interbase]\nLibraryName=" + kRecordingDriver + "\n";

// The tail that tells the user which values are accepted; the cases put it after the quoted value
// to check the whole message.
const std::string kDialect = " (SqlDialect deve ser 1 ou 3)";
const std::string kTimeout =
    " (Connection Timeout deve ser um número de segundos, de 0 a 2147483647)";
const std::string kLockTimeout = " (Lock Timeout deve ser um número de segundos, de 1 a 32767)";

// The cases roughly follow the path of an opening: finding the connection's section, checking its
// values, finding the driver's section, loading the library and its entry point, starting the
// client library and connecting. Rejected numbers lie just past the limits, as 0 and 32768 do for
// Lock Timeout. Only one sign is accepted, so "+-3" is refused. A value of 5000 digits is quoted
// as its first 300, followed by its length. The last argument, CaseName, supplies the names of the
// tests.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConnectionFailure,
    testing::Values(
        FailureCase{"NoConnectionsFile", "arquivo de configuração não encontrado: ", "", kDrivers,
                    "dbxconnections.ini: não encontrado."},
        FailureCase{"NoSection",
                    "seção [QuilvaneConnection] ausente ou vazia em dbxconnections.ini",
                    "[Other]\nDriverName=Interbase\nDatabase=db.fdb\nPassword=" + kPassword + "\n",
                    kDrivers, "seção [QuilvaneConnection] ausente ou vazia."},
        FailureCase{"NoDatabase",
                    "Database ausente ou vazio na seção [QuilvaneConnection] de dbxconnections.ini",
                    kSection},
        FailureCase{"BlankDatabase", "Database ausente ou vazio na seção [QuilvaneConnection]",
                    kSection + "Database=   \n"},
        FailureCase{"SqlDialectLetters", "dialeto SQL inválido: 'three'" + kDialect,
                    kOpens + "SqlDialect=three\n"},
        FailureCase{"SqlDialect2", "dialeto SQL inválido: '2'" + kDialect,
                    kOpens + "SqlDialect=2\n"},
        FailureCase{"SqlDialect4", "dialeto SQL inválido: '4'" + kDialect,
                    kOpens + "SqlDialect=4\n"},
        // A value pasted by mistake is quoted cut, its length told.
        FailureCase{
            "SqlDialectHuge",
            "dialeto SQL inválido: '" + std::string(300, '3') + "… (5000 caracteres)'" + kDialect,
            kOpens + "SqlDialect=" + std::string(5000, '3') + "\n"},
        FailureCase{"TimeoutLetters", "tempo de espera da conexão inválido: 'soon'" + kTimeout,
                    kOpens + "Connection Timeout=soon\n"},
        FailureCase{"TimeoutNegative", "tempo de espera da conexão inválido: '-1'" + kTimeout,
                    kOpens + "Connection Timeout=-1\n"},
        FailureCase{"TimeoutPastInteger",
                    "tempo de espera da conexão inválido: '2147483648'" + kTimeout,
                    kOpens + "Connection Timeout=2147483648\n"},
        FailureCase{"BlobSizeLetters",
                    "tamanho de blob inválido: 'big' (BlobSize deve ser um número inteiro)",
                    kOpens + "BlobSize=big\n"},
        FailureCase{"LockTimeoutLetters",
                    "tempo de espera por uma linha bloqueada inválido: 'long'" + kLockTimeout,
                    kOpens + "Lock Timeout=long\n"},
        FailureCase{"LockTimeoutZero",
                    "tempo de espera por uma linha bloqueada inválido: '0'" + kLockTimeout,
                    kOpens + "Lock Timeout=0\n"},
        FailureCase{"LockTimeoutPast16Bits",
                    "tempo de espera por uma linha bloqueada inválido: '32768'" + kLockTimeout,
                    kOpens + "Lock Timeout=32768\n"},
        FailureCase{"LockTimeoutAMinute",
                    "tempo de espera por uma linha bloqueada inválido: '60000'" + kLockTimeout,
                    kOpens + "Lock Timeout=60000\n"},
        FailureCase{"PortWithAColon",
                    "porta do servidor inválida: '3050:x' (Server Port deve ser um número de porta "
                    "ou um nome de serviço)",
                    kOpens + "Server Port=3050:x\n"},
        FailureCase{"SignAlone", "dialeto SQL inválido: '+'" + kDialect, kOpens + "SqlDialect=+\n"},
        FailureCase{"TwoSigns", "dialeto SQL inválido: '+-3'" + kDialect,
                    kOpens + "SqlDialect=+-3\n"},
        // Named as missing, not as the keys it would have held.
        FailureCase{"NoDriversFile", "arquivo de configuração não encontrado: ", kOpens, "",
                    "dbxdrivers.ini: não encontrado."},
        FailureCase{"NoDriverSection", "seção [Interbase] ausente ou vazia em dbxdrivers.ini",
                    kOpens, "[Firebird]\n", "seção [Interbase] ausente ou vazia."},
        FailureCase{"NoLibraryName",
                    "LibraryName ausente ou vazio na seção [Interbase] de dbxdrivers.ini", kOpens,
                    "[Interbase]\nVendorLib=c.so\n"},
        FailureCase{"NoVendorLib",
                    "VendorLib ausente ou vazio na seção [Interbase] de dbxdrivers.ini", kOpens,
                    kDriverSection + "GetDriverFunc=getSQLDriverINTERBASE\n"},
        // The system's reason, in its own words.
        FailureCase{"LibraryWillNotLoad",
                    "não foi possível carregar a biblioteca do driver libno-such-driver.so: o "
                    "sistema disse: \"",
                    kOpens,
                    "[Interbase]\nLibraryName=libno-such-driver.so\nVendorLib=c.so\n"
                    "GetDriverFunc=getSQLDriverINTERBASE\n"},
        FailureCase{"NoSuchEntryPoint",
                    "a biblioteca do driver não tem o ponto de entrada getNothing", kOpens,
                    kDriverSection + "VendorLib=c.so\nGetDriverFunc=getNothing\n"},
        FailureCase{
            "ClientLibraryMissing",
            "o driver Interbase não iniciou com a biblioteca cliente missing-client.so: "
            "missing-client.so: no such client for the recording driver",
            kOpens,
            kDriverSection + "VendorLib=missing-client.so\nGetDriverFunc=getSQLDriverINTERBASE\n"},
        FailureCase{"ServerRefuses", "falha ao conectar: refused by the recording driver",
                    kSection + "Database=refuse.fdb\n"},
        FailureCase{"BinaryFile", "seção [QuilvaneConnection] ausente ou vazia",
                    std::string("\x7f"
                                "ELF\x02\x01\x01\0[QuilvaneConnection]\n",
                                25) +
                        "DriverName=Interbase\nDatabase=db.fdb\n",
                    kDrivers, "seção [QuilvaneConnection] ausente ou vazia."},
        FailureCase{"CutInTheDatabaseLine", "Database ausente ou vazio",
                    "[QuilvaneConnection]\nDriverName=Interbase\nDatab"},
        FailureCase{"CutInTheSectionHeader", "seção [QuilvaneConnection] ausente ou vazia",
                    "; settings\n[QuilvaneConn", kDrivers,
                    "seção [QuilvaneConnection] ausente ou vazia."}),
    CaseName);

// A settings file that is there but cannot be read (a folder of that name) is not taken for
// one that is missing.
TEST_F(Connection, ASettingsFileThatCannotBeReadIsToldApart) {
    // A folder under the file's name exists but cannot be read as a file, which gives the same
    // failure for root, whom file permissions would not stop.
    std::filesystem::create_directory(folder_.path() / "dbxconnections.ini");
    TDM dm(Folder(), log_);
    // Compares the whole message, so "could not be read" cannot be confused with the "not found"
    // wording of the NoConnectionsFile case.
    EXPECT_EQ(dm.DataModuleCreate(),
              "não foi possível ler o arquivo de configuração " + PathOf("dbxconnections.ini"));
    const std::string log = LogText();
    EXPECT_NE(log.find(PathOf("dbxconnections.ini") + ": não pôde ser lido.\n"), std::string::npos)
        << log;
}

// A settings file grown huge (a log pasted into it, say) is still read, and quickly enough.
TEST_F(Connection, HugeSettingsFileIsReadWhole) {
    // The comment lines come to about 28 MB, and they stand both before and after the real
    // section. Reading only the first or the last part of the file would miss the settings.
    std::string junk;
    for (int i = 0; i < 1'000'000; ++i) junk += "; line " + std::to_string(i) + " of an old log\n";
    Write("dbxconnections.ini", junk + kOpens + junk);
    TDM dm(Folder(), log_);
    EXPECT_EQ(dm.DataModuleCreate(), std::nullopt);
}

TEST_F(Connection, ARefusedConnectReleasesTheDriver) {
    Write("dbxconnections.ini", kSection + "Database=refuse.fdb\n");
    TDM dm(Folder(), log_);
    // dm lives until the end of the test, so the two freeing calls read below must come from the
    // failed opening itself and not from its destructor.
    ASSERT_TRUE(dm.DataModuleCreate());
    const auto calls = Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"free connection", "free driver"}));
}

}  // namespace
}  // namespace installer
