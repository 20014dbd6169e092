// The real Dravelin started where it cannot show its window: with no display at all, and with one
// that nobody serves. It ends with the program's failure status, says why on standard error as
// Selvor does, and leaves Qt's reason in its log.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "exit_status.h"
#include "local_socket.h"
#include "temp_folder.h"

namespace {

struct Ended {
    int status;  // -1 when it did not exit by itself
    std::string standardError;
    std::string log;
};

// Runs Dravelin with `display` as DISPLAY, or none, until it ends.
Ended RunDravelin(const std::optional<std::string>& display) {
    TempFolder state;
    const std::string errors = state / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        if (display) {
            ::setenv("DISPLAY", display->c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
        ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
        if (!::freopen(errors.c_str(), "w", stderr)) ::_exit(126);
        ::execl(DRAVELIN, DRAVELIN, nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Ended ended{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(errors), ""};
    const std::filesystem::path logs = state.path() / "quilvane-rw";
    if (std::filesystem::is_directory(logs)) {
        for (const auto& log : std::filesystem::directory_iterator(logs))
            ended.log = ReadBytes(log);
    }
    return ended;
}

TEST(DravelinWithoutDisplay, EndsWithTheFailureStatusAndSaysWhy) {
    // Bound and never listening: a connection to it is refused at once.
    const LocalSocket unserved;
    const int port = std::stoi(unserved.port());
    ASSERT_GE(port, 6000);
    const std::string unservedDisplay = "127.0.0.1:" + std::to_string(port - 6000);
    const struct {
        const char* name;
        std::optional<std::string> display;
    } cases[] = {{"NoDisplay", std::nullopt}, {"DisplayNobodyServes", unservedDisplay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended ended = RunDravelin(c.display);
        EXPECT_EQ(ended.status, installer::kExitFailure);
        const std::string said =
            "\nDravelin: cannot show its window: qt.qpa.xcb: could not connect to display " +
            c.display.value_or("");
        EXPECT_NE(("\n" + ended.standardError).find(said), std::string::npos)
            << ended.standardError;
        for (const std::string& line :
             {" Janela não pôde ser mostrada: o Qt disse: \"qt.qpa.xcb: could not connect to "
              "display " +
                  c.display.value_or(""),
              std::string(" Fim da execução: código de saída 3 (falha do programa).\n")}) {
            EXPECT_NE(ended.log.find(line), std::string::npos) << line << " in:\n" << ended.log;
        }
    }
}

}  // namespace
