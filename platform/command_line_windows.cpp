#include <windows.h>

#include "command_line.h"
#include "default_title.h"
#include "wide_text.h"

namespace platform {

std::optional<int> AnswerQuestions(const std::vector<std::string>& arguments,
                                   const CommandLineAnswers& answers) {
    // The guide lies beside the programs, in the zip's folder as in the MSI's.
    const auto answer = AnswerTo(arguments, answers, kGuideName);
    if (!answer) return std::nullopt;
    ::MessageBoxW(nullptr, Wide(*answer).c_str(), Wide(DefaultTitle()).c_str(),
                  MB_OK | MB_ICONINFORMATION);
    return kExitAnswered;
}

}  // namespace platform
