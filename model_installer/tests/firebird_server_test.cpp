// The Firebird driver over TCP: the test server scripts/firebird-test-server started for the run,
// and ports on which nothing, or nothing useful, answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "eventually.h"
#include "firebird_test_connection.h"
#include "local_socket.h"

namespace {

TEST(FirebirdNetwork, ClosedPortIsRefused) {
    LocalSocket socket;
    socket.Close();
    TestConnection connection;
    ASSERT_EQ(connection.Set(DBX_OPTION_HOST_NAME, "127.0.0.1"), DBX_OK);
    ASSERT_EQ(connection.Set(DBX_OPTION_SERVER_PORT, socket.port()), DBX_OK);
    EXPECT_EQ(connection.Connect("/var/lib/firebird/modelos.fdb", "SYSDBA", "x"), DBX_ERROR);
    EXPECT_FALSE(connection.Error().empty());
}

// Without the timeout the client would wait three minutes; CTest's timeout guards the wait.
TEST(FirebirdNetwork, SilentListenerIsGivenUpAfterTheConnectionTimeout) {
    LocalSocket listener;
    listener.Listen();
    TestConnection connection;
    ASSERT_EQ(connection.Set(DBX_OPTION_HOST_NAME, "127.0.0.1"), DBX_OK);
    ASSERT_EQ(connection.Set(DBX_OPTION_SERVER_PORT, listener.port()), DBX_OK);
    ASSERT_EQ(connection.Set(DBX_OPTION_CONNECTION_TIMEOUT, 2), DBX_OK);
    EXPECT_EQ(connection.Connect("/var/lib/firebird/modelos.fdb", "SYSDBA", "x"), DBX_ERROR);
    EXPECT_FALSE(connection.Error().empty());
}

// The server the start script left in FIREBIRD_SERVER_ENV: its port, SYSDBA's password and a
// database with the table MODELO, shared by the tests; each test works on rows of its own.
class FirebirdServer : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ifstream file(FIREBIRD_SERVER_ENV);
        ASSERT_TRUE(file) << "no " << FIREBIRD_SERVER_ENV << "; is the server fixture running?";
        for (std::string line; std::getline(file, line);) {
            const auto equals = line.find('=');
            if (equals != std::string::npos) env_[line.substr(0, equals)] = line.substr(equals + 1);
        }
        host_ = env_["FIREBIRD_HOST"];
        port_ = env_["FIREBIRD_PORT"];
        password_ = env_["FIREBIRD_PASSWORD"];
        database_ = env_["FIREBIRD_DATABASE"];
        ASSERT_FALSE(port_.empty() || password_.empty() || database_.empty());
        // Tests run side by side, each in a process of its own.
        key_ = "TESTE " + std::to_string(::getpid());
    }

    DbxStatus Connect(TestConnection& connection, const std::string& password) {
        if (connection.Set(DBX_OPTION_HOST_NAME, host_) != DBX_OK ||
            connection.Set(DBX_OPTION_SERVER_PORT, port_) != DBX_OK) {
            return DBX_BAD_ARGUMENT;
        }
        return connection.Connect(database_, "SYSDBA", password);
    }
    DbxStatus Connect(TestConnection& connection) { return Connect(connection, password_); }

    // A row of this test's own, holding `code`.
    std::string Insert(int code) {
        return "INSERT INTO MODELO VALUES ('" + key_ + "', " + std::to_string(code) + ")";
    }
    std::string Update(int code) {
        return "UPDATE MODELO SET CODIGO = " + std::to_string(code) + " WHERE EQUIP = '" + key_ +
               "'";
    }

    std::map<std::string, std::string> env_;
    std::string host_, port_, password_, database_, key_;
};

TEST_F(FirebirdServer, HostAndPortReachTheServer) {
    TestConnection connection;
    ASSERT_EQ(Connect(connection), DBX_OK) << connection.Error();
    int64_t rows = -1;
    EXPECT_EQ(connection.Execute(Insert(1), &rows), DBX_OK) << connection.Error();
    EXPECT_EQ(rows, 1);
}

// A database that names its server is attached as named, whatever the host option says.
TEST_F(FirebirdServer, DatabaseNamingItsServerOverridesTheHostOption) {
    TestConnection connection;
    ASSERT_EQ(connection.Set(DBX_OPTION_HOST_NAME, "nao-existe.invalid"), DBX_OK);
    EXPECT_EQ(connection.Connect(host_ + "/" + port_ + ":" + database_, "SYSDBA", password_),
              DBX_OK)
        << connection.Error();
}

TEST_F(FirebirdServer, WrongPasswordIsRefusedWithoutShowingIt) {
    const std::string wrong = "Senha" + password_.substr(0, 6);
    TestConnection connection;
    EXPECT_EQ(Connect(connection, wrong), DBX_ERROR);
    const std::string error = connection.Error();
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find(wrong), std::string::npos) << error;
}

// A row held by another open transaction: without waiting the update fails at once; waiting,
// the default, it goes through when the holder rolls back within the lock time-out, and fails
// once the time-out has passed. Both failures are conflicts, worth another try.
TEST_F(FirebirdServer, WaitOnLocksDecidesWhetherALockedRowIsWaitedFor) {
    {
        TestConnection holder, other;
        ASSERT_EQ(Connect(holder), DBX_OK) << holder.Error();
        ASSERT_EQ(holder.Execute(Insert(1)), DBX_OK) << holder.Error();
        ASSERT_EQ(holder.StartTransaction(), DBX_OK);
        ASSERT_EQ(holder.Execute(Update(2)), DBX_OK) << holder.Error();
        ASSERT_EQ(other.Set(DBX_OPTION_LOCK_TIMEOUT, 1), DBX_OK);
        ASSERT_EQ(Connect(other), DBX_OK) << other.Error();
        EXPECT_EQ(other.Execute(Update(3)), DBX_CONFLICT);
        EXPECT_NE(other.Error().find("update conflicts"), std::string::npos) << other.Error();
        ASSERT_EQ(holder.Rollback(), DBX_OK);
        ASSERT_EQ(holder.Execute("DELETE FROM MODELO WHERE EQUIP = '" + key_ + "'"), DBX_OK);
    }
    for (const bool noWait : {true, false}) {
        SCOPED_TRACE(noWait ? "no wait" : "wait");
        TestConnection holder, other;
        ASSERT_EQ(Connect(holder), DBX_OK) << holder.Error();
        ASSERT_EQ(holder.Execute(Insert(1)), DBX_OK) << holder.Error();
        ASSERT_EQ(holder.StartTransaction(), DBX_OK);
        ASSERT_EQ(holder.Execute(Update(2)), DBX_OK) << holder.Error();

        if (noWait) {
            ASSERT_EQ(other.Set(DBX_OPTION_WAIT_ON_LOCKS, 0), DBX_OK);
        }
        ASSERT_EQ(Connect(other), DBX_OK) << other.Error();
        if (noWait) {
            EXPECT_EQ(other.Execute(Update(3)), DBX_CONFLICT);
            EXPECT_NE(other.Error().find("update conflicts"), std::string::npos) << other.Error();
            ASSERT_EQ(holder.Rollback(), DBX_OK);
        } else {
            std::atomic<bool> done = false;
            DbxStatus status = DBX_ERROR;
            std::thread waiter([&] {
                status = other.Execute(Update(3));
                done = true;
            });
            // Waiting, as the server sees it: the update still running on the other attachment,
            // unless it ended first, which it must not. No assertion may leave before the join.
            std::string quoted = Update(3);
            for (std::size_t at = 0; (at = quoted.find('\'', at)) != std::string::npos; at += 2) {
                quoted.insert(at, 1, '\'');
            }
            const std::string runningUpdates =
                "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1"
                " AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT = '" +
                quoted + "'";
            TestConnection watcher;
            const bool seen =
                Connect(watcher) == DBX_OK && Eventually([&] {
                    std::int64_t running = 0;
                    return done ||
                           (watcher.Query(runningUpdates, &running, 1) == DBX_OK && running > 0);
                });
            EXPECT_TRUE(seen) << watcher.Error();
            EXPECT_FALSE(done) << "the update did not wait for the lock";
            EXPECT_EQ(holder.Rollback(), DBX_OK);
            waiter.join();
            EXPECT_EQ(status, DBX_OK) << other.Error();
        }
        ASSERT_EQ(holder.Execute("DELETE FROM MODELO WHERE EQUIP = '" + key_ + "'"), DBX_OK);
    }
}

// A transaction that began before another connection committed a change to its row: read
// committed updates the row on top of that change, a repeatable read meets an update conflict.
TEST_F(FirebirdServer, IsolationDecidesWhetherAConcurrentChangeConflicts) {
    const struct {
        DbxIsolation isolation;
        DbxStatus expected;
    } cases[] = {
        {DBX_ISOLATION_READ_COMMITTED, DBX_OK},
        {DBX_ISOLATION_DIRTY_READ, DBX_OK},
        {DBX_ISOLATION_REPEATABLE_READ, DBX_CONFLICT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isolation);
        TestConnection reader, writer;
        ASSERT_EQ(reader.Set(DBX_OPTION_TRANS_ISOLATION, c.isolation), DBX_OK);
        ASSERT_EQ(Connect(reader), DBX_OK) << reader.Error();
        ASSERT_EQ(Connect(writer), DBX_OK) << writer.Error();
        ASSERT_EQ(writer.Execute(Insert(1)), DBX_OK) << writer.Error();

        ASSERT_EQ(reader.StartTransaction(), DBX_OK);
        ASSERT_EQ(writer.Execute(Update(2)), DBX_OK) << writer.Error();
        EXPECT_EQ(reader.Execute(Update(3)), c.expected) << reader.Error();
        ASSERT_EQ(reader.Rollback(), DBX_OK);
        ASSERT_EQ(writer.Execute("DELETE FROM MODELO WHERE EQUIP = '" + key_ + "'"), DBX_OK);
    }
}

// Committing with retain keeps the transaction, and so a repeatable read's snapshot, for the
// next transaction: a change committed in between then conflicts.
TEST_F(FirebirdServer, CommitRetainKeepsTheSnapshotAcrossCommits) {
    const struct {
        int32_t retain;
        DbxStatus expected;
    } cases[] = {{0, DBX_OK}, {1, DBX_CONFLICT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.retain);
        TestConnection reader, writer;
        ASSERT_EQ(reader.Set(DBX_OPTION_TRANS_ISOLATION, DBX_ISOLATION_REPEATABLE_READ), DBX_OK);
        ASSERT_EQ(reader.Set(DBX_OPTION_COMMIT_RETAIN, c.retain), DBX_OK);
        ASSERT_EQ(Connect(reader), DBX_OK) << reader.Error();
        ASSERT_EQ(Connect(writer), DBX_OK) << writer.Error();
        ASSERT_EQ(writer.Execute(Insert(1)), DBX_OK) << writer.Error();

        ASSERT_EQ(reader.StartTransaction(), DBX_OK);
        ASSERT_EQ(reader.Commit(), DBX_OK);
        ASSERT_EQ(writer.Execute(Update(2)), DBX_OK) << writer.Error();
        ASSERT_EQ(reader.StartTransaction(), DBX_OK);
        EXPECT_EQ(reader.Execute(Update(3)), c.expected) << reader.Error();
        ASSERT_EQ(reader.Rollback(), DBX_OK);
        ASSERT_EQ(writer.Execute("DELETE FROM MODELO WHERE EQUIP = '" + key_ + "'"), DBX_OK);
    }
}

}  // namespace
