#pragma once

#include <functional>
#include <optional>
#include <string>

#include "output_name.h"

namespace seal {

// The save dialog as the run needs it: shown with a proposed name, it gives the full path the
// user confirmed, or nothing when the user cancelled.
class SaveDialog {
  public:
    virtual ~SaveDialog() = default;
    virtual std::optional<std::string> Execute(const std::string& initialName) = 0;
};

// The save dialog's one filter: the name it shows, and the files it lists.
inline constexpr const char* kSaveFilterName = "BIN";
inline constexpr const char* kSaveFilterPattern = "*.BIN";

enum class SealRunResult {
    kEnded,            // the dialog was answered: the program ends
    kStoppedSilently,  // the payload could not be decoded: nothing written, the window stays
};

// The whole seal run, from the request file in the current folder to the saved seal file.
// A file that cannot be written throws seal::Error with the text the user is to see.
SealRunResult RunSeal(SaveDialog& dialog, Clock& clock);

// The seal run as Selvor's window makes it, while it is created and before it is shown: an error
// that leaves the run is handed to `showError` with the error box's text, and the window then
// waits to be closed. True when the program is to end (the dialog was answered); false when the
// window is to be shown.
bool RunAsTheWindowIsMade(SaveDialog& dialog, Clock& clock,
                          const std::function<void(const std::string& boxText)>& showError);

// The error box's caption: the application's title, which Selvor leaves at the platform's default.
std::string ErrorBoxCaption();

// The exit status of a run that could not show its window at all, told apart from a run (0).
inline constexpr int kExitNoWindow = 1;

// What Selvor says, where it has no window to say it in, when it cannot show one.
std::string NoWindowText(const std::string& reason);

// An error's text as the error box shows it: a full stop is added after a last character that
// sorts after ".".
std::string ErrorBoxText(const std::string& message);

}  // namespace seal
