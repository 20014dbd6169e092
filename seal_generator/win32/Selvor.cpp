#include <windows.h>

#include "command_arguments_windows.h"
#include "command_line.h"
#include "run_selvor.h"
#include "wide_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (const auto answer = seal::AnswerToArguments(seal::CommandArguments())) {
        ::MessageBoxW(nullptr, seal::Wide(*answer).c_str(),
                      seal::Wide(seal::AnswerCaption()).c_str(), MB_OK | MB_ICONINFORMATION);
        return seal::kExitAnswered;
    }
    return RunSelvor();
}
