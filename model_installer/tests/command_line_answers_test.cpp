/*
 * Both tests hand kCommandLineAnswers to helpers that do the checking; the one expected value
 * spelled out here is the name "Dravelin".
 */
#include "command_line_answers.h"

#include <gtest/gtest.h>

#include "answer_lines.h"

namespace installer {
namespace {

TEST(CommandLineAnswers, DravelinSaysItsName) {
    ExpectAnswersNameTheProgram(kCommandLineAnswers, "Dravelin");
}

TEST(CommandLineAnswers, DravelinBreaksItsOwnLines) {
    ExpectAnswersShownAsWritten(kCommandLineAnswers);
}

}  // namespace
}  // namespace installer
