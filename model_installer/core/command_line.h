#pragma once

#include <optional>
#include <string>
#include <vector>

namespace installer {

// Dravelin does its job whatever its command line holds, except for two questions, answered
// without the database, the one-copy lock or a window: "--help" and "--version". `arguments` are
// those after the program's own name; the first question among them is answered, and nothing
// when there is none. The answer's lines are ended by "\n", all but the last.
std::optional<std::string> AnswerToArguments(const std::vector<std::string>& arguments);

// Where the answer is shown in a box (on Windows), the box's caption: the program's default
// title.
std::string AnswerCaption();

// The exit status after an answer.
inline constexpr int kExitAnswered = 0;

}  // namespace installer
