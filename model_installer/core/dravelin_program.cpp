#include "dravelin_program.h"

#include "executable_folder.h"
#include "failure_report.h"
#include "process_terminator.h"
#include "single_instance.h"
#include "text.h"

namespace installer {
namespace {

int StartUp(DravelinWindowLayer& layer) {
    layer.SetTitle(DefaultTitle(ExecutableFileName()));
    SingleInstance lock(kOneCopyLock);
    if (lock.TryAcquire() == SingleInstance::Result::kHeldByAnotherCopy) {
        // Only the notice: no title, no database, no window, no process ended.
        layer.ShowMessage(kAlreadyRunning);
        return kExitComplete;
    }
    layer.SetTitle(kApplicationTitle);
    TDM dm(ExecutableFolder(), layer);
    layer.MakeWindow(dm);
    try {
        TerminateProcessByName(kLeftOverInstaller);
    } catch (const std::exception&) {
        // Nothing the technician could act on: the run goes on either way.
    }
    layer.ShowWindow();
    // Closed by the user before the run: no model was replaced.
    return layer.RunEventLoop().value_or(kExitIncomplete);
}

}  // namespace

int RunDravelin(DravelinWindowLayer& layer) {
    return RunReportingFailures([&] { return StartUp(layer); },
                                [&](const std::string& text) { layer.ShowError(text); });
}

}  // namespace installer
