// The Firebird driver on embedded databases: a file path and no server. isql-fb, a separate
// process, is the witness of what reached the file; it can open the file only once the driver
// has let go of it, since Firebird gives a database file to one process at a time.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "firebird_test_connection.h"
#include "isql.h"
#include "temp_folder.h"

namespace {

class FirebirdEmbedded : public ::testing::Test {
  protected:
    // Two old models; the technician's user TECNICO may change them only through the role.
    void SetUp() override {
        Isql(folder_, "CREATE DATABASE '" + database_ +
                          "' DEFAULT CHARACTER SET WIN1252;"
                          "CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);"
                          "CREATE ROLE INSTALADOR;"
                          "GRANT ALL ON MODELO TO ROLE INSTALADOR;"
                          "GRANT INSTALADOR TO TECNICO;"
                          "INSERT INTO MODELO VALUES ('RW ANTIGO', 1);"
                          "INSERT INTO MODELO VALUES ('RW VELHO', 2);"
                          "COMMIT;");
    }

    // The table as "EQUIP|CODIGO" lines, in code order.
    std::vector<std::string> Rows() {
        return IsqlRows(folder_, "SELECT EQUIP || '|' || CODIGO FROM MODELO ORDER BY CODIGO;",
                        database_);
    }

    TempFolder folder_;
    const std::string database_ = folder_ / "modelos.fdb";
    const std::vector<std::string> oldRows_ = {"RW ANTIGO|1", "RW VELHO|2"};
};

TEST_F(FirebirdEmbedded, CommittedTransactionReplacesTheModels) {
    {
        TestConnection connection;
        ASSERT_EQ(connection.Connect(database_), DBX_OK) << connection.Error();
        ASSERT_EQ(connection.StartTransaction(), DBX_OK) << connection.Error();
        int64_t deleted = -1, inserted = -1;
        ASSERT_EQ(connection.Execute("DELETE FROM MODELO", &deleted), DBX_OK) << connection.Error();
        ASSERT_EQ(connection.Execute("INSERT INTO MODELO VALUES ('RW 1', 10)", &inserted), DBX_OK);
        ASSERT_EQ(connection.Execute("INSERT INTO MODELO VALUES ('RW 2', 20)"), DBX_OK);
        ASSERT_EQ(connection.Commit(), DBX_OK) << connection.Error();
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(inserted, 1);
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"RW 1|10", "RW 2|20"}));
}

// Rolled back explicitly, or left open when the connection is freed: either way nothing changes,
// even after a statement of the transaction failed.
TEST_F(FirebirdEmbedded, TransactionNotCommittedLeavesTheModelsUntouched) {
    for (const bool explicitRollback : {true, false}) {
        SCOPED_TRACE(explicitRollback ? "rolled back" : "connection freed");
        {
            TestConnection connection;
            ASSERT_EQ(connection.Connect(database_), DBX_OK) << connection.Error();
            ASSERT_EQ(connection.StartTransaction(), DBX_OK);
            ASSERT_EQ(connection.Execute("DELETE FROM MODELO"), DBX_OK);
            ASSERT_EQ(connection.Execute("INSERT INTO MODELO VALUES ('RW 1', 10)"), DBX_OK);
            EXPECT_EQ(connection.Execute("INSERT INTO MODELO_NOVO VALUES (1)"), DBX_ERROR);
            if (explicitRollback) {
                ASSERT_EQ(connection.Rollback(), DBX_OK) << connection.Error();
            }
        }
        EXPECT_EQ(Rows(), oldRows_);
    }
}

TEST_F(FirebirdEmbedded, StatementOutsideATransactionIsCommittedOnItsOwn) {
    {
        TestConnection connection;
        ASSERT_EQ(connection.Connect(database_), DBX_OK) << connection.Error();
        EXPECT_EQ(connection.Execute("INSERT INTO MODELO VALUES ('RW 3', 3)"), DBX_OK)
            << connection.Error();
        EXPECT_EQ(connection.Execute("INSERT INTO MODELO_NOVO VALUES (1)"), DBX_ERROR);
        EXPECT_NE(connection.Error().find("MODELO_NOVO"), std::string::npos) << connection.Error();
        // Committed for good: a later transaction rolled back does not take the row along.
        ASSERT_EQ(connection.StartTransaction(), DBX_OK) << connection.Error();
        ASSERT_EQ(connection.Execute("DELETE FROM MODELO"), DBX_OK);
        ASSERT_EQ(connection.Rollback(), DBX_OK);
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"RW ANTIGO|1", "RW VELHO|2", "RW 3|3"}));
}

// The user name reaches Firebird, and the role gives that user the rights it lacks alone.
TEST_F(FirebirdEmbedded, RoleGrantsTheUserItsRights) {
    const struct {
        const char* role;
        DbxStatus expected;
    } cases[] = {{"", DBX_ERROR}, {"INSTALADOR", DBX_OK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        TestConnection connection;
        if (*c.role) {
            ASSERT_EQ(connection.Set(DBX_OPTION_ROLE_NAME, c.role), DBX_OK);
        }
        ASSERT_EQ(connection.Connect(database_, "TECNICO"), DBX_OK) << connection.Error();
        EXPECT_EQ(connection.Execute("DELETE FROM MODELO WHERE CODIGO = 1"), c.expected)
            << connection.Error();
    }
}

// Text goes in as the client's character set says, and Firebird translates it for the column.
TEST_F(FirebirdEmbedded, ServerCharsetDecidesHowTextIsRead) {
    const struct {
        const char* charset;
        const char* stored;
    } cases[] = {{"UTF8", "Relógio|5"}, {"WIN1252", "RelÃ³gio|5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        {
            TestConnection connection;
            ASSERT_EQ(connection.Set(DBX_OPTION_SERVER_CHARSET, c.charset), DBX_OK);
            ASSERT_EQ(connection.Connect(database_), DBX_OK) << connection.Error();
            ASSERT_EQ(connection.Execute("DELETE FROM MODELO"), DBX_OK);
            ASSERT_EQ(connection.Execute("INSERT INTO MODELO VALUES ('Relógio', 5)"), DBX_OK)
                << connection.Error();
        }
        EXPECT_EQ(Rows(), std::vector<std::string>{c.stored});
    }
}

// In dialect 1 double quotes delimit text; in dialect 3 they delimit names.
TEST_F(FirebirdEmbedded, SqlDialectDecidesWhatDoubleQuotesMean) {
    const struct {
        int32_t dialect;
        DbxStatus expected;
    } cases[] = {{1, DBX_OK}, {3, DBX_ERROR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialect);
        TestConnection connection;
        ASSERT_EQ(connection.Set(DBX_OPTION_SQL_DIALECT, c.dialect), DBX_OK);
        ASSERT_EQ(connection.Connect(database_), DBX_OK) << connection.Error();
        EXPECT_EQ(connection.Execute("INSERT INTO MODELO VALUES (\"RW 9\", 9)"), c.expected)
            << connection.Error();
    }
}

// The client library's own handlers would swallow the SIGINT and SIGTERM a program leaves to the
// system, so that neither Ctrl+C nor a plain kill would end it any more.
TEST_F(FirebirdEmbedded, ProgramKeepsItsSignalHandlingAfterConnecting) {
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        TestConnection connection;
        ASSERT_EQ(connection.Connect(database_), DBX_OK) << connection.Error();
        ASSERT_EQ(connection.Execute("DELETE FROM MODELO"), DBX_OK) << connection.Error();
        struct sigaction after {};
        ::sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << ::strsignal(signal);
    }
}

// A query's first row, read as integers; a query that gives less than asked for fails.
TEST_F(FirebirdEmbedded, QueriesReadIntegersOfTheFirstRow) {
    TestConnection connection;
    ASSERT_EQ(connection.Connect(database_), DBX_OK) << connection.Error();
    int64_t values[2] = {-1, -1};
    EXPECT_EQ(connection.Query("SELECT COUNT(*), MAX(CODIGO) FROM MODELO", values, 2), DBX_OK)
        << connection.Error();
    EXPECT_EQ(values[0], 2);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(connection.Query("SELECT MAX(CODIGO), 7 FROM MODELO WHERE CODIGO > 5", values, 2),
              DBX_OK);
    EXPECT_EQ(values[0], 0) << "NULL";
    EXPECT_EQ(values[1], 7);
    EXPECT_EQ(connection.Query("SELECT CODIGO FROM MODELO WHERE CODIGO > 5", values, 1), DBX_ERROR);
    EXPECT_EQ(connection.Query("SELECT COUNT(*) FROM MODELO", values, 2), DBX_ERROR);
    EXPECT_EQ(connection.Query("SELECT EQUIP FROM MODELO", values, 1), DBX_ERROR);
}

TEST_F(FirebirdEmbedded, CallsOutOfOrderAreRefused) {
    TestConnection connection;
    EXPECT_EQ(connection.Execute("DELETE FROM MODELO"), DBX_BAD_ARGUMENT);
    EXPECT_EQ(connection.StartTransaction(), DBX_BAD_ARGUMENT);
    ASSERT_EQ(connection.Connect(database_), DBX_OK) << connection.Error();
    EXPECT_EQ(connection.Connect(database_), DBX_BAD_ARGUMENT);
    EXPECT_EQ(connection.Commit(), DBX_BAD_ARGUMENT);
    EXPECT_EQ(connection.Rollback(), DBX_BAD_ARGUMENT);
    ASSERT_EQ(connection.StartTransaction(), DBX_OK);
    EXPECT_EQ(connection.StartTransaction(), DBX_BAD_ARGUMENT);
    EXPECT_FALSE(connection.Error().empty());
}

TEST(FirebirdDriver, MissingDatabaseIsRefusedWithFirebirdsReason) {
    TempFolder folder;
    TestConnection connection;
    EXPECT_EQ(connection.Connect(folder / "nao-existe.fdb"), DBX_ERROR);
    const std::string error = connection.Error();
    EXPECT_TRUE(error.starts_with("o Firebird disse: \"")) << error;
    EXPECT_NE(error.find("nao-existe.fdb"), std::string::npos) << error;

    // Cut to the buffer and ended there, while the whole length is still told.
    char small[8];
    EXPECT_EQ(connection.ErrorMessage(small, sizeof small), error.size());
    EXPECT_EQ(std::string(small), error.substr(0, sizeof small - 1));
}

// The driver does not start, and says why through the driver it yields for that alone.
TEST(FirebirdDriver, UnusableClientLibraryStopsTheDriverFromStarting) {
    const struct {
        const char* vendorLib;
        const char* why;
    } cases[] = {
        // The system's words, quoted as its own.
        {"libfbclient-absent.so.2",
         "não foi possível carregar libfbclient-absent.so.2: o sistema disse: "
         "\"libfbclient-absent.so.2: cannot open shared object file"},
        // It exists but is no Firebird client.
        {"libc.so.6", "a biblioteca cliente não tem a função isc_attach_database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vendorLib);
        const DbxDriverApi* api = nullptr;
        DbxDriver* driver = nullptr;
        EXPECT_NE(FirebirdDriverEntry()(c.vendorLib, "", &api, &driver), DBX_OK);
        ASSERT_TRUE(api && driver);
        std::string why(api->driverErrorMessage(driver, nullptr, 0), '\0');
        api->driverErrorMessage(driver, why.data(), why.size() + 1);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        DbxConnection* connection = nullptr;
        EXPECT_EQ(api->createConnection(driver, &connection), DBX_BAD_ARGUMENT);
        api->freeDriver(driver);
    }
}

// The caller checks the values; the driver tells only an option it does not know, or one of the
// other kind, and a text that is missing.
TEST(FirebirdDriver, OptionsAreTakenByTheirKind) {
    // The option as the boundary's own type: an option the driver does not know is no DbxOption.
    const struct {
        int32_t option;
        const char* text;  // set as a text when not null, else as `number`
        int32_t number;
        DbxStatus expected;
    } cases[] = {
        {DBX_OPTION_HOST_NAME, "127.0.0.1", 0, DBX_OK},
        {DBX_OPTION_SERVER_PORT, "gds_db", 0, DBX_OK},
        {DBX_OPTION_SQL_DIALECT, nullptr, 1, DBX_OK},
        {DBX_OPTION_LOCK_TIMEOUT, nullptr, 32767, DBX_OK},
        {DBX_OPTION_TRANS_ISOLATION, nullptr, DBX_ISOLATION_DIRTY_READ, DBX_OK},
        // Meaningless to Firebird, yet part of every connection's settings.
        {DBX_OPTION_AUTO_COMMIT, nullptr, 1, DBX_OK},
        {DBX_OPTION_BLOB_SIZE, nullptr, -1, DBX_OK},
        {DBX_OPTION_SCHEMA_NAME, "SYSDBA", 0, DBX_OK},
        {DBX_OPTION_CUSTOM_STRING, "", 0, DBX_OK},
        // Each kind through its own function only.
        {DBX_OPTION_SQL_DIALECT, "3", 0, DBX_NOT_SUPPORTED},
        {DBX_OPTION_WAIT_ON_LOCKS, "1", 0, DBX_NOT_SUPPORTED},
        {DBX_OPTION_HOST_NAME, nullptr, 1, DBX_NOT_SUPPORTED},
        {99, "1", 0, DBX_NOT_SUPPORTED},
        {99, nullptr, 1, DBX_NOT_SUPPORTED},
    };
    TestConnection connection;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + "=" + (c.text ? c.text : std::to_string(c.number)));
        EXPECT_EQ(c.text ? connection.Set(c.option, c.text) : connection.Set(c.option, c.number),
                  c.expected);
    }
    EXPECT_EQ(connection.SetNullText(DBX_OPTION_HOST_NAME), DBX_BAD_ARGUMENT);
}

TEST(FirebirdDriver, PropertiesDescribeFirebird) {
    const struct {
        DbxProperty property;
        int32_t value;
    } cases[] = {
        {DBX_PROPERTY_MAX_STATEMENTS, 0},
        {DBX_PROPERTY_SUPPORTS_TRANSACTIONS, 1},
        {DBX_PROPERTY_SUPPORTS_MULTIPLE_TRANSACTIONS, 0},
        {DBX_PROPERTY_LOCK_WAIT, 30},
    };
    TestConnection connection;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        int32_t value = -1;
        EXPECT_EQ(connection.Property(c.property, &value), DBX_OK);
        EXPECT_EQ(value, c.value);
        char text[8];
        EXPECT_EQ(connection.Property(c.property, text, sizeof text), DBX_NOT_SUPPORTED);
    }
    char quote[8] = "?";
    EXPECT_EQ(connection.Property(DBX_PROPERTY_QUOTE_CHAR, quote, sizeof quote), DBX_OK);
    EXPECT_STREQ(quote, "\"");
    EXPECT_EQ(connection.Property(DBX_PROPERTY_QUOTE_CHAR, quote, 1), DBX_BAD_ARGUMENT);
    int32_t number = 0;
    EXPECT_EQ(connection.Property(DBX_PROPERTY_QUOTE_CHAR, &number), DBX_NOT_SUPPORTED);
    EXPECT_EQ(connection.Property(DBX_PROPERTY_LOCK_WAIT, nullptr), DBX_BAD_ARGUMENT);
}

// The lock wait follows the options: the time-out set, and none at all without waiting.
TEST(FirebirdDriver, LockWaitFollowsTheOptions) {
    TestConnection connection;
    int32_t seconds = -1;
    ASSERT_EQ(connection.Set(DBX_OPTION_LOCK_TIMEOUT, 7), DBX_OK);
    ASSERT_EQ(connection.Property(DBX_PROPERTY_LOCK_WAIT, &seconds), DBX_OK);
    EXPECT_EQ(seconds, 7);
    ASSERT_EQ(connection.Set(DBX_OPTION_WAIT_ON_LOCKS, 0), DBX_OK);
    ASSERT_EQ(connection.Property(DBX_PROPERTY_LOCK_WAIT, &seconds), DBX_OK);
    EXPECT_EQ(seconds, 0);
}

}  // namespace
