#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "temp_folder.h"

namespace platform {
namespace {

const CommandLineAnswers kAnswers{"Programa", "Faz o trabalho.\n", "1.0 (Produto)", 7};

// The answer as a program gives it, in a child process whose standard output is `output`.
void AnswerInto(const std::string& output, const std::vector<std::string>& arguments) {
    if (!std::freopen(output.c_str(), "w", stdout)) std::_Exit(99);
    const auto status = AnswerQuestions(arguments, kAnswers);
    std::_Exit(status ? *status : 98);
}

// The answer and a line break on standard output, status 0; an answer that cannot be written
// ends with the program's own status for it.
TEST(CommandLineDeathTest, AnswersOnStandardOutput) {
    const TempFolder folder;
    const std::string output = folder / "stdout";
    EXPECT_EXIT(AnswerInto(output, {"x", "--version"}), testing::ExitedWithCode(kExitAnswered), "");
    EXPECT_EQ(ReadBytes(output), "Programa 1.0 (Produto)\n");
    EXPECT_EXIT(AnswerInto("/dev/full", {"--help"}), testing::ExitedWithCode(kAnswers.exitNotTold),
                "");
    EXPECT_EQ(AnswerQuestions({"--ajuda"}, kAnswers), std::nullopt);
}

}  // namespace
}  // namespace platform
