#pragma once

#include "command_line.h"

namespace seal {

// Selvor does its job whatever its command line holds, except for "--help" and "--version",
// answered without reading or writing anything (platform::AnswerQuestions). An answer that
// cannot be written ends the program with kExitNoWindow.
extern const platform::CommandLineAnswers kCommandLineAnswers;

}  // namespace seal
