// Dravelin ended by SIGTERM or SIGINT before, during and after its run: it must end within a few
// seconds, whatever the database client was doing, and leave every model whole. The real program
// runs on Qt's offscreen platform; its box simply stays open until the signal comes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "firebird_test_connection.h"
#include "installer_firebird.h"

namespace installer {
namespace {

using namespace std::chrono_literals;

const std::string kOldRows =
    "INSERT INTO MODELO VALUES ('RW CARD', 21); INSERT INTO MODELO VALUES ('RW BLUE', 30);";

void CreateWithOldRows(InstalledOnFirebird& installed) {
    installed.CreateDatabase("CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);" + kOldRows);
}

class RunningDravelin {
public:
    explicit RunningDravelin(const InstalledOnFirebird& installed) {
        const std::string program = installed.folder / "Dravelin";
        std::filesystem::copy_file(DRAVELIN, program);
        const std::string runtime = installed.folder / "runtime";
        ::mkdir(runtime.c_str(), 0700);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            ::setenv("XDG_SESSION_ID", "signals", 1);
            ::execl(program.c_str(), program.c_str(), nullptr);
            ::_exit(127);
        }
    }
    ~RunningDravelin() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // True when the program ended within `limit` of the signal.
    bool EndsAfter(int signal, std::chrono::milliseconds limit) {
        ::kill(pid_, signal);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

private:
    pid_t pid_;
};

struct SignalCase {
    int signal;
    const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class DravelinSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(DravelinSignal, BeforeTheRunNothingChanges) {
    InstalledOnFirebird installed;
    CreateWithOldRows(installed);
    RunningDravelin dravelin(installed);
    std::this_thread::sleep_for(400ms);  // the window is up; the run starts at one second
    EXPECT_TRUE(dravelin.EndsAfter(GetParam().signal, 5s));
    EXPECT_EQ(installed.Models(), (std::vector<std::string>{"RW CARD|21", "RW BLUE|30"}));
}

// Embedded, the client's own handlers once left a detaching program spinning forever.
TEST_P(DravelinSignal, AfterTheRunItEndsAtOnceOnAnEmbeddedDatabase) {
    InstalledOnFirebird installed;
    CreateWithOldRows(installed);
    RunningDravelin dravelin(installed);
    std::this_thread::sleep_for(3s);  // the run is done; its box waits for the user
    EXPECT_TRUE(dravelin.EndsAfter(GetParam().signal, 5s));
    EXPECT_EQ(installed.Models(),
              (std::vector<std::string>{"RW POINTLINE|7", "RW DUOCARD|19", "RW IPOINTLINE|20",
                                        "RW CARD|22", "RW BLUE|35", "RW BLUE 671|46"}));
}

// The run waits on a row another user holds: the models before it are replaced, the rest keep
// their rows, and the signal still ends the program.
TEST_P(DravelinSignal, DuringTheRunEveryModelStaysWhole) {
    InstalledOnFirebird installed;
    ServerDatabase server(installed, FIREBIRD_SERVER_ENV, kOldRows, "WaitOnLocks=True\n");
    TestConnection other;
    ASSERT_EQ(other.Set(DBX_OPTION_HOST_NAME, server.env["FIREBIRD_HOST"]), DBX_OK);
    ASSERT_EQ(other.Set(DBX_OPTION_SERVER_PORT, server.env["FIREBIRD_PORT"]), DBX_OK);
    ASSERT_EQ(other.Connect(server.database, "SYSDBA", server.env["FIREBIRD_PASSWORD"]), DBX_OK);
    ASSERT_EQ(other.StartTransaction(), DBX_OK);
    ASSERT_EQ(other.Execute("UPDATE MODELO SET CODIGO = 21 WHERE EQUIP = 'RW CARD'"), DBX_OK);

    RunningDravelin dravelin(installed);
    const std::vector<std::string> firstThree = {"RW POINTLINE|7", "RW DUOCARD|19",
                                                 "RW IPOINTLINE|20", "RW CARD|21", "RW BLUE|30"};
    for (int i = 0; i < 100 && server.Models() != firstThree; ++i) std::this_thread::sleep_for(100ms);
    ASSERT_EQ(server.Models(), firstThree) << "the run did not reach the locked model";
    EXPECT_TRUE(dravelin.EndsAfter(GetParam().signal, 5s));
    ASSERT_EQ(other.Rollback(), DBX_OK);
    EXPECT_EQ(server.Models(), firstThree);
}

INSTANTIATE_TEST_SUITE_P(Signals, DravelinSignal,
                         testing::Values(SignalCase{SIGTERM, "SIGTERM"}, SignalCase{SIGINT, "SIGINT"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace installer
