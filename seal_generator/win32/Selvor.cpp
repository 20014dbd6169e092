/*
 * Exits with the answer's status when the command line asks a known question; otherwise starts the
 * window's run.
 */
#include <windows.h>

#include "command_arguments_windows.h"
#include "command_line_answers.h"
#include "run_selvor.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (const auto status =
            platform::AnswerQuestions(platform::CommandArguments(), seal::kCommandLineAnswers)) {
        return *status;
    }
    return RunSelvor();
}
