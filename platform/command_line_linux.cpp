#include <cstdio>

#include "command_line.h"

namespace platform {

std::optional<int> AnswerQuestions(const std::vector<std::string>& arguments,
                                   const CommandLineAnswers& answers) {
    const auto answer = AnswerTo(arguments, answers);
    if (!answer) return std::nullopt;
    const bool told = std::printf("%s\n", answer->c_str()) >= 0 && std::fflush(stdout) == 0;
    return told ? kExitAnswered : answers.exitNotTold;
}

}  // namespace platform
