#include "command_line_answers.h"

#include <gtest/gtest.h>

#include "answer_lines.h"

namespace installer {
namespace {

TEST(CommandLineAnswers, DravelinSaysItsName) {
    const auto help = platform::AnswerTo({"--help"}, kCommandLineAnswers, platform::kGuideName);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->rfind("Uso: Dravelin [--help | --version]\n", 0), 0u) << *help;
    EXPECT_EQ(platform::AnswerTo({"--version"}, kCommandLineAnswers, platform::kGuideName),
              "Dravelin " QUILVANE_VERSION " (Quilvane RW Tools)");
}

TEST(CommandLineAnswers, DravelinBreaksItsOwnLines) {
    ExpectAnswersShownAsWritten(kCommandLineAnswers);
}

}  // namespace
}  // namespace installer
