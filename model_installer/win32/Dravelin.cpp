#include <windows.h>

#include "command_arguments_windows.h"
#include "command_line_answers.h"
#include "dravelin_program.h"
#include "library_search_windows.h"
#include "main_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (const auto status = platform::AnswerQuestions(platform::CommandArguments(),
                                                      installer::kCommandLineAnswers)) {
        return *status;
    }
    // The driver and the client are loaded by their own rule; this keeps the current folder and
    // PATH from whatever else loads later by name.
    library_search::LimitLaterSearches();
    installer::RunLog log = installer::StartRunLog();
    TForm1 Form1;
    return installer::RunDravelin(Form1, log);
}
