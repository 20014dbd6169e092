#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a program says of itself when its command line asks "--help" or "--version"; the rest of
// the answers, on how the two questions are taken, is the same for every program.
struct CommandLineAnswers {
    std::string_view program;  // its name ("Selvor")
    std::string_view job;      // what it does when asked nothing, each line ended by "\n"
    std::string_view version;  // its version and product
    // The exit status when the answer could not be written (to standard output, on Linux).
    int exitNotTold;
};

// The exit status after an answer.
inline constexpr int kExitAnswered = 0;

// The longest line of an answer, in characters. Each program breaks its answer's lines itself,
// short enough that an information box keeps each one whole even on a small screen (800 x 600 at
// 150 %): a box that breaks a line where it must can leave its last word alone on a line.
inline constexpr std::size_t kAnswerLineLength = 56;

// The number of characters in UTF-8 text, which a line's length is counted in.
std::size_t CharacterCount(std::string_view utf8);

// The technician's guide, by the name it has beside the programs.
inline constexpr std::string_view kGuideName = "LEIA-ME.txt";

// The answer to the first of the two questions among `arguments` (those after the program's own
// name), spelled exactly so; nothing when neither is there, whatever else they hold, and the
// program does its job. The help sends the reader to `guide`, the technician's guide where the
// programs find it. The answer's lines are ended by "\n", all but the last.
std::optional<std::string> AnswerTo(const std::vector<std::string>& arguments,
                                    const CommandLineAnswers& answers, std::string_view guide);

// Gives the answer to what `arguments` ask, the platform's way: on standard output on Linux, in an
// information box captioned with the program's default title on Windows; nothing else is done.
// The exit status then, or nothing when they ask nothing.
std::optional<int> AnswerQuestions(const std::vector<std::string>& arguments,
                                   const CommandLineAnswers& answers);

}  // namespace platform
