#include <cstdio>
#include <filesystem>
#include <system_error>

#include "command_line.h"
#include "executable_path.h"

namespace platform {
namespace {

// The guide installed with the programs, by its full path, found from their folder as the package
// lays them out; by its name alone where the programs run from elsewhere (a build folder), or
// cannot tell where they lie, which only an answer's last line hangs on.
std::string Guide() {
    try {
        const auto guide =
            (std::filesystem::path(ExecutableFolder()) / QUILVANE_GUIDE_FROM_PROGRAMS)
                .lexically_normal();
        std::error_code error;
        if (std::filesystem::is_regular_file(guide, error)) return guide.string();
    } catch (const std::system_error&) {
    }
    return std::string(kGuideName);
}

}  // namespace

std::optional<int> AnswerQuestions(const std::vector<std::string>& arguments,
                                   const CommandLineAnswers& answers) {
    const auto answer = AnswerTo(arguments, answers, Guide());
    if (!answer) return std::nullopt;
    const bool told = std::printf("%s\n", answer->c_str()) >= 0 && std::fflush(stdout) == 0;
    return told ? kExitAnswered : answers.exitNotTold;
}

}  // namespace platform
