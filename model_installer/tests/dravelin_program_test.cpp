// Dravelin's start-up as the core runs it on any window layer: the order of its steps, what the
// technician is shown, and the exit status each outcome ends with.
#include "dravelin_program.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "executable_path.h"
#include "run_log.h"
#include "single_instance.h"
#include "temp_folder.h"

namespace installer {
namespace {

const std::string kFloodLine(kRunLogLineLimit, 'x');

// A window layer that records what it is asked, in order, instead of drawing.
class RecordingLayer final : public DravelinWindowLayer {
  public:
    void SetTitle(const std::string& title) override { log.push_back("title " + title); }
    void ShowMessage(const std::string& text) override { log.push_back("message " + text); }
    void ShowError(const std::string& text) override { log.push_back("error " + text); }
    void MakeWindow(TDM& dm) override {
        log.push_back("window");
        if (failWindow)
            throw std::runtime_error("CreateWindowExW falhou com o erro 1407 do sistema");
        // As much as a run could ever write, and more.
        for (std::size_t i = 0; i < floodLines; ++i) dm.SQLConnection1.Log().Write(kFloodLine);
    }
    void ShowWindow() override { log.push_back("show"); }
    std::optional<int> RunEventLoop() override {
        log.push_back("loop");
        return loopEnd;
    }
    void Beep() override { log.push_back("beep"); }
    void RequestEnd(int exitStatus) override { log.push_back("end " + std::to_string(exitStatus)); }

    void SetStatus(const std::string&) override {}
    void ServePendingEvents() override {}
    void StartProgress(int) override {}
    void AdvanceProgress() override {}
    void AddLogLine(const std::string&) override {}
    void Pause(int, std::chrono::steady_clock::time_point) override {}
    void PrepareOutcome(Outcome, const std::string&) override {}
    void ShowOutcome() override {}

    bool failWindow = false;
    std::size_t floodLines = 0;
    std::optional<int> loopEnd;
    std::vector<std::string> log;
};

// The test program's folder holds no settings: the data module cannot open the database, and the
// start-up tells the user so and asks for the end, then goes on.
const std::vector<std::string> kDataModuleFails = {
    "beep", "message " + std::string(7, ' ') + "ERRO - Banco de Dados NÃO LOCALIZADO !   ",
    "end 2"};

std::vector<std::string> Steps(std::vector<std::string> after) {
    std::vector<std::string> steps = {"title dravelin_program_tests",
                                      "title Atualiza Dudev Quilvane"};
    steps.insert(steps.end(), kDataModuleFails.begin(), kDataModuleFails.end());
    steps.insert(steps.end(), after.begin(), after.end());
    return steps;
}

// Each case with a lock folder of its own, so that no Dravelin running elsewhere holds it, and a
// state folder of its own for the run's log.
class DravelinProgram : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        ::setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
    }
    // The one run's log, taken away, so that a run of this process within the same second may
    // make its own.
    std::string TakeLog() {
        std::vector<std::filesystem::path> logs;
        for (const auto& entry :
             std::filesystem::directory_iterator(state_.path() / "quilvane-rw")) {
            logs.push_back(entry.path());
        }
        if (logs.size() != 1) return "logs: " + std::to_string(logs.size());
        const std::string text = ReadBytes(logs[0]);
        std::filesystem::remove(logs[0]);
        return text;
    }
    TempFolder runtime_;
    TempFolder state_;
};

// Whether the log holds each of `lines`, in that order, each after its time.
testing::AssertionResult LogHolds(const std::string& log, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        at = log.find(" " + line + "\n", at);
        if (at == std::string::npos) return testing::AssertionFailure() << line << " in:\n" << log;
    }
    return testing::AssertionSuccess();
}

TEST_F(DravelinProgram, StepsRunInOrderAndEachOutcomeHasItsStatus) {
    const struct {
        const char* name;
        std::optional<int> loopEnd;  // the end asked for, or none: the window closed first
        bool failWindow;
        std::size_t floodLines;  // lines the window writes to the log
        int status;
        std::vector<std::string> log;
        std::vector<std::string> logged;  // what the run's log says, among its lines
    } cases[] = {
        {"EndAsked",
         2,
         false,
         0,
         kExitDatabaseNotFound,
         Steps({"window", "show", "loop"}),
         {"Banco de dados não aberto: arquivo de configuração não encontrado: " +
              platform::ExecutableFolder() + "/dbxconnections.ini",
          "Fim da execução: código de saída 2 (banco de dados não aberto)."}},
        // However much the run wrote, the log keeps room for how it ended.
        {"LogFullBeforeTheEnd",
         std::nullopt,
         false,
         2 * kRunLogLimit / kRunLogLineLimit,
         kExitIncomplete,
         Steps({"window", "show", "loop"}),
         {"Registro abreviado: atingiu o limite de 256 KiB; daqui em diante, só o resultado da "
          "execução.",
          "Janela fechada antes da atualização: nenhum modelo foi alterado.",
          "Fim da execução: código de saída 1 (modelos não atualizados)."}},
        {"ClosedBeforeTheRun",
         std::nullopt,
         false,
         0,
         kExitIncomplete,
         Steps({"window", "show", "loop"}),
         {"Janela fechada antes da atualização: nenhum modelo foi alterado.",
          "Fim da execução: código de saída 1 (modelos não atualizados)."}},
        {"WindowCannotBeMade",
         std::nullopt,
         true,
         0,
         kExitFailure,
         Steps({"window", "error CreateWindowExW falhou com o erro 1407 do sistema"}),
         {"Falha do programa: CreateWindowExW falhou com o erro 1407 do sistema",
          "Fim da execução: código de saída 3 (falha do programa)."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLayer layer;
        layer.loopEnd = c.loopEnd;
        layer.failWindow = c.failWindow;
        layer.floodLines = c.floodLines;
        RunLog log = StartRunLog();
        EXPECT_EQ(RunDravelin(layer, log), c.status);
        EXPECT_EQ(layer.log, c.log);
        std::vector<std::string> logged = {"Pasta do programa: " + platform::ExecutableFolder(),
                                           "Nenhuma outra cópia em execução nesta sessão."};
        logged.insert(logged.end(), c.logged.begin(), c.logged.end());
        EXPECT_TRUE(LogHolds(TakeLog(), logged));
    }
}

// A window layer that cannot be made at all (no display): its reason, in its own words, and the
// end, in the log; what standard error is told.
TEST_F(DravelinProgram, AWindowLayerThatCannotBeMadeLeavesItsReasonInTheLog) {
    {
        RunLog log = StartRunLog();
        EXPECT_EQ(EndWithoutWindow(log, "o Qt", "could not connect to display\n"), kExitFailure);
    }
    EXPECT_TRUE(LogHolds(TakeLog(), {"início da execução.",
                                     "Janela não pôde ser mostrada: o Qt disse: \"could not "
                                     "connect to display\"",
                                     "Fim da execução: código de saída 3 (falha do programa)."}));
    EXPECT_EQ(NoWindowText("could not connect to display"),
              "dravelin_program_tests: cannot show its window: could not connect to display");
}

// Another copy in this login session: the notice alone, under the program's own name.
TEST_F(DravelinProgram, AnotherCopyRunningGetsTheNoticeAndNothingElse) {
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(release[1]);  // so that the parent's close is the end of the pipe
        SingleInstance lock(kOneCopyLock);
        const char answer = lock.TryAcquire() == SingleInstance::Result::kAcquired ? 'A' : 'N';
        char c;
        if (::write(held[1], &answer, 1) != 1 || ::read(release[0], &c, 1) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(release[0]);
    char answer = 0;
    ASSERT_EQ(::read(held[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'A');

    RecordingLayer layer;
    RunLog log = StartRunLog();
    EXPECT_EQ(RunDravelin(layer, log), kExitComplete);
    EXPECT_EQ(layer.log, (std::vector<std::string>{
                             "title dravelin_program_tests",
                             "message    ***ATENÇÃO***   Dudev Quilvane já está em Execução !!!"}));
    EXPECT_TRUE(LogHolds(TakeLog(), {"Outra cópia do Dravelin já está em execução nesta sessão: só "
                                     "o aviso foi mostrado, nada foi feito.",
                                     "Fim da execução: código de saída 0 (concluída)."}));
    ::close(release[1]);
    int status = 0;
    ::waitpid(other, &status, 0);
}

}  // namespace
}  // namespace installer
