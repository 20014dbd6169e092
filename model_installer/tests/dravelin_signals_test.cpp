// Dravelin ended by SIGTERM or SIGINT before and during its run: it must end, whatever the
// database client was doing, and leave every model whole. The real program runs on Qt's offscreen
// platform. (After the run, while its box waits, see dravelin_under_xvfb.sh: only a display shows
// when the box is up, and an embedded database cannot be read while the program holds it.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "case_name.h"
#include "eventually.h"
#include "firebird_test_connection.h"
#include "installer_firebird.h"

namespace installer {
namespace {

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
            // The run's log stays in the installation, which the test removes.
            ::setenv("XDG_STATE_HOME", installed.Folder().c_str(), 1);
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

    // True while the program's window thread waits in its event loop for something to happen:
    // once the window is up, until the run starts (and again while its box waits).
    bool WaitsForEvents() const {
        std::ifstream call("/proc/" + std::to_string(pid_) + "/syscall");
        long number = -1;  // "running" reads as no number
        call >> number;
        return number == SYS_poll || number == SYS_ppoll;
    }

    // True when the program ends after the signal; a program that spins or hangs does not.
    bool EndsAfter(int signal) {
        ::kill(pid_, signal);
        if (!Eventually([this] { return ::waitpid(pid_, nullptr, WNOHANG) == pid_; })) return false;
        pid_ = 0;
        return true;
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

const std::vector<std::string> kOldModels = {"RW CARD|21", "RW BLUE|30"};

// The window is up and the database open; the run starts a second later.
TEST_P(DravelinSignal, BeforeTheRunNothingChanges) {
    InstalledOnFirebird installed;
    CreateWithOldRows(installed);
    RunningDravelin dravelin(installed);
    ASSERT_TRUE(Eventually([&] { return dravelin.WaitsForEvents(); })) << "no window came up";
    EXPECT_TRUE(dravelin.EndsAfter(GetParam().signal));
    EXPECT_EQ(installed.Models(), kOldModels);
}

// The run waits on a row another user holds: the models before it are replaced, the rest keep
// their rows, and the signal still ends the program.
TEST_P(DravelinSignal, DuringTheRunEveryModelStaysWhole) {
    InstalledOnFirebird installed;
    // The wait for the row outlasts the test's own patience, however busy the machine.
    ServerDatabase server(installed, FIREBIRD_SERVER_ENV, kOldRows,
                          "WaitOnLocks=True\nLock Timeout=600\n");
    TestConnection other;
    ASSERT_EQ(other.Set(DBX_OPTION_HOST_NAME, server.env["FIREBIRD_HOST"]), DBX_OK);
    ASSERT_EQ(other.Set(DBX_OPTION_SERVER_PORT, server.env["FIREBIRD_PORT"]), DBX_OK);
    ASSERT_EQ(other.Connect(server.database, "SYSDBA", server.env["FIREBIRD_PASSWORD"]), DBX_OK);
    ASSERT_EQ(other.StartTransaction(), DBX_OK);
    ASSERT_EQ(other.Execute("UPDATE MODELO SET CODIGO = 21 WHERE EQUIP = 'RW CARD'"), DBX_OK);

    RunningDravelin dravelin(installed);
    const std::vector<std::string> firstThree = {"RW POINTLINE|7", "RW DUOCARD|19",
                                                 "RW IPOINTLINE|20", "RW CARD|21", "RW BLUE|30"};
    ASSERT_TRUE(Eventually([&] { return server.Models() == firstThree; }))
        << "the run did not reach the locked model";
    EXPECT_TRUE(dravelin.EndsAfter(GetParam().signal));
    ASSERT_EQ(other.Rollback(), DBX_OK);
    EXPECT_EQ(server.Models(), firstThree);
}

INSTANTIATE_TEST_SUITE_P(Signals, DravelinSignal,
                         testing::Values(SignalCase{SIGTERM, "SIGTERM"},
                                         SignalCase{SIGINT, "SIGINT"}),
                         CaseName);

}  // namespace
}  // namespace installer
