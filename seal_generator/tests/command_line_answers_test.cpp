/*
 * Passes Selvor's command line answers to two shared checks, one on the program's name, one on
 * line breaks.
 */
#include "command_line_answers.h"

#include <gtest/gtest.h>

#include "answer_lines.h"

namespace seal {
namespace {

TEST(CommandLineAnswers, SelvorSaysItsName) {
    ExpectAnswersNameTheProgram(kCommandLineAnswers, "Selvor");
}

TEST(CommandLineAnswers, SelvorBreaksItsOwnLines) {
    ExpectAnswersShownAsWritten(kCommandLineAnswers);
}

}  // namespace
}  // namespace seal
