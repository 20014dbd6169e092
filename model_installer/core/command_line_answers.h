#pragma once

#include "command_line.h"

namespace installer {

// Dravelin does its job whatever its command line holds, except for "--help" and "--version",
// answered without the database, the one-copy lock or a window (platform::AnswerQuestions). An
// answer that cannot be written ends the program with kExitFailure.
extern const platform::CommandLineAnswers kCommandLineAnswers;

}  // namespace installer
