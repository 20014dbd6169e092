#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

// The lines of an answer that would not show as written: one longer than kAnswerLineLength
// characters, which a box breaks where it must, and one word alone on a line when the line before
// had room for it, which reads as a line so broken.
inline std::vector<std::string> LinesNotShownAsWritten(const std::string& answer) {
    std::vector<std::string> shownOtherwise;
    std::istringstream lines(answer);
    std::string previous;
    for (std::string line; std::getline(lines, line); previous = line) {
        std::istringstream words(line);
        std::string first, second;
        const bool loneWord = words >> first && !(words >> second);
        const bool roomBefore = !previous.empty() && platform::CharacterCount(previous) + 1 +
                                                             platform::CharacterCount(line) <=
                                                         platform::kAnswerLineLength;
        if (platform::CharacterCount(line) > platform::kAnswerLineLength ||
            (loneWord && roomBefore)) {
            shownOtherwise.push_back(line);
        }
    }
    return shownOtherwise;
}

// A program's answers name it: the help's usage line and the whole version answer.
inline void ExpectAnswersNameTheProgram(const platform::CommandLineAnswers& answers,
                                        const std::string& program) {
    const auto help = platform::AnswerTo({"--help"}, answers, platform::kGuideName);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->rfind("Uso: " + program + " [--help | --version]\n", 0), 0u) << *help;
    EXPECT_EQ(platform::AnswerTo({"--version"}, answers, platform::kGuideName),
              program + " " QUILVANE_VERSION " (Quilvane RW Tools)");
}

// Both answers of a program show as written (on Windows in a box, which must find no line to
// break), whether the guide is named alone or by the path the Debian package installs it at.
inline void ExpectAnswersShownAsWritten(const platform::CommandLineAnswers& answers) {
    for (const std::string_view guide :
         {platform::kGuideName, std::string_view("/usr/share/doc/quilvane-rw-tools/LEIA-ME.txt")}) {
        for (const char* question : {"--help", "--version"}) {
            const auto answer = platform::AnswerTo({question}, answers, guide);
            ASSERT_TRUE(answer) << question;
            EXPECT_EQ(LinesNotShownAsWritten(*answer), std::vector<std::string>{}) << *answer;
        }
    }
}
