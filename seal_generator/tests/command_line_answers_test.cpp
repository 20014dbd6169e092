#include "command_line_answers.h"

#include <gtest/gtest.h>

#include "answer_lines.h"

namespace seal {
namespace {

TEST(CommandLineAnswers, SelvorSaysItsName) {
    const auto help = platform::AnswerTo({"--help"}, kCommandLineAnswers, platform::kGuideName);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->rfind("Uso: Selvor [--help | --version]\n", 0), 0u) << *help;
    EXPECT_EQ(platform::AnswerTo({"--version"}, kCommandLineAnswers, platform::kGuideName),
              "Selvor " QUILVANE_VERSION " (Quilvane RW Tools)");
}

TEST(CommandLineAnswers, SelvorBreaksItsOwnLines) {
    ExpectAnswersShownAsWritten(kCommandLineAnswers);
}

}  // namespace
}  // namespace seal
