#include "dravelin_program.h"

#include "default_title.h"
#include "executable_path.h"
#include "failure_report.h"
#include "process_terminator.h"
#include "run_log.h"
#include "single_instance.h"
#include "text.h"
#include "their_words.h"

namespace installer {
namespace {

// What an exit status means, for the log's last line.
std::string ExitMeaning(int status) {
    switch (status) {
        case kExitComplete:
            return "concluída";
        case kExitIncomplete:
            return "modelos não atualizados";
        case kExitDatabaseNotFound:
            return "banco de dados não aberto";
        default:
            return "falha do programa";
    }
}

int StartUp(DravelinWindowLayer& layer, RunLog& log) {
    log.Write("Pasta do programa: " + platform::ExecutableFolder());
    layer.SetTitle(platform::DefaultTitle());
    SingleInstance lock(kOneCopyLock);
    if (lock.TryAcquire() == SingleInstance::Result::kHeldByAnotherCopy) {
        // Only the notice: no title, no database, no window, no process ended.
        log.WriteOutcome(
            "Outra cópia do Dravelin já está em execução nesta sessão: só o aviso foi "
            "mostrado, nada foi feito.");
        layer.ShowMessage(kAlreadyRunning);
        return kExitComplete;
    }
    log.Write("Nenhuma outra cópia em execução nesta sessão.");
    layer.SetTitle(kApplicationTitle);
    TDM dm(platform::ExecutableFolder(), log);
    if (const std::optional<std::string> failure = dm.DataModuleCreate()) {
        // Whatever the cause, the box says the same: point the settings at the database. The
        // cause's own text would only confuse there; the log keeps it for whoever looks further.
        log.WriteOutcome("Banco de dados não aberto: " + *failure);
        layer.Beep();
        layer.ShowMessage(kDatabaseNotFound);
        // The window is still made and shown; the end asked for now stops its loop at once.
        layer.RequestEnd(kExitDatabaseNotFound);
    }
    layer.MakeWindow(dm);
    try {
        log.Write("Processos " + std::string(kLeftOverInstaller) + " encerrados: " +
                  std::to_string(TerminateProcessByName(kLeftOverInstaller)) + ".");
    } catch (const std::exception& e) {
        // Nothing the technician could act on: the run goes on either way.
        log.Write("Processos " + std::string(kLeftOverInstaller) + " não procurados: " + e.what());
    }
    layer.ShowWindow();
    const std::optional<int> end = layer.RunEventLoop();
    // Closed by the user before the run: no model was replaced.
    if (!end) {
        log.WriteOutcome("Janela fechada antes da atualização: nenhum modelo foi alterado.");
    }
    return end.value_or(kExitIncomplete);
}

int End(RunLog& log, int status) {
    log.WriteOutcome("Fim da execução: código de saída " + std::to_string(status) + " (" +
                     ExitMeaning(status) + ").");
    return status;
}

}  // namespace

RunLog StartRunLog() {
    RunLog log = RunLog::ForThisRun();
    log.Write("Dravelin " QUILVANE_VERSION ", processo " + std::to_string(ThisProcessId()) +
              ": início da execução.");
    return log;
}

int RunDravelin(DravelinWindowLayer& layer, RunLog& log) {
    return End(log, RunReportingFailures([&] { return StartUp(layer, log); },
                                         [&](const std::string& text) {
                                             log.WriteOutcome("Falha do programa: " + text);
                                             layer.ShowError(text);
                                         }));
}

int EndWithoutWindow(RunLog& log, std::string_view whose, std::string_view reason) {
    log.WriteOutcome("Janela não pôde ser mostrada: " + their_words::Quoted(whose, Trim(reason)));
    return End(log, kExitFailure);
}

std::string NoWindowText(std::string_view reason) {
    return platform::DefaultTitle() + ": cannot show its window: " + std::string(reason);
}

}  // namespace installer
