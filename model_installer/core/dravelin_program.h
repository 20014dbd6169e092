#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data_module.h"
#include "exit_status.h"
#include "model_registration.h"
#include "run_log.h"

namespace installer {

// Dravelin's fixed rules, the same whichever window layer it runs on.
inline constexpr const char* kOneCopyLock = "OneCopyMutex";
inline constexpr const char* kAlreadyRunning =
    "   ***ATENÇÃO***   Dudev Quilvane já está em Execução !!!";
inline constexpr const char* kApplicationTitle = "Atualiza Dudev Quilvane";
// Whatever kept the database from opening: the log tells the cause.
inline constexpr const char* kDatabaseNotFound = "       ERRO - Banco de Dados NÃO LOCALIZADO !   ";
// How long the window shows before its timer starts the run.
inline constexpr int kRunDelayMilliseconds = 1000;
// An earlier installer's copy, which must not go on running beside this one.
inline constexpr const char* kLeftOverInstaller = "Dravelin.tmp";

// The one thing a window layer gives Dravelin: its boxes, its window and its event loop. The
// layer only draws and answers; what happens when is the core's.
class DravelinWindowLayer : public RegistrationView {
  public:
    // The application's title, the caption of the plain boxes (ShowMessage).
    virtual void SetTitle(const std::string& title) = 0;
    // A plain box: the text, an OK button, no icon.
    virtual void ShowMessage(const std::string& text) = 0;
    // A box with the error icon, captioned with the application's title.
    virtual void ShowError(const std::string& text) = 0;
    // Makes the window of kForm1Layout, centred on the screen, without showing it.
    // kRunDelayMilliseconds after it is made, its timer runs RegisterModels on the data module's
    // connection, once.
    virtual void MakeWindow(TDM& dm) = 0;
    virtual void ShowWindow() = 0;
    // Serves the window until the end is asked for (RequestEnd), and returns the status it was
    // asked with, or until the window is closed first, and returns nothing.
    virtual std::optional<int> RunEventLoop() = 0;
};

// This run's log, told that the run has begun. It is opened before anything else, so that a
// window layer that cannot even be made leaves its cause there.
RunLog StartRunLog();

// Dravelin from its start to its exit status: the one-copy lock (another copy running: the notice
// alone, status 0), the application's title, the data module (a database that does not open:
// beep, kDatabaseNotFound, and the end asked for with kExitDatabaseNotFound, while the start goes
// on), the window (with a left-over installer ended before it shows), the event loop. A window
// closed before the run ends with kExitIncomplete; any failure on the way is shown in an error box
// and ends with kExitFailure. `log` is StartRunLog's.
int RunDravelin(DravelinWindowLayer& layer, RunLog& log);

// The window layer could not be made, so no box can tell it (no display to show it on, say):
// `log` is told why, in the words of `whose` ("o Qt"), and the end; returns kExitFailure.
int EndWithoutWindow(RunLog& log, std::string_view whose, std::string_view reason);
// What the program says on standard error then: "Dravelin: cannot show its window: " and the
// reason, as Selvor says it.
std::string NoWindowText(std::string_view reason);

}  // namespace installer
