#include <windows.h>

#include "command_arguments_windows.h"
#include "command_line.h"
#include "dravelin_program.h"
#include "library_search_windows.h"
#include "main_window.h"
#include "wide_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (const auto answer = installer::AnswerToArguments(installer::CommandArguments())) {
        ::MessageBoxW(nullptr, installer::Wide(*answer).c_str(),
                      installer::Wide(installer::AnswerCaption()).c_str(),
                      MB_OK | MB_ICONINFORMATION);
        return installer::kExitAnswered;
    }
    // The driver and the client are loaded by their own rule; this keeps the current folder and
    // PATH from whatever else loads later by name.
    library_search::LimitLaterSearches();
    installer::RunLog log = installer::StartRunLog();
    TForm1 Form1;
    return installer::RunDravelin(Form1, log);
}
