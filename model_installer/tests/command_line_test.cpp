#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace installer {
namespace {

// Only the two questions, spelled exactly, are answered; the first of them wins, and anything
// else leaves the program to its job.
TEST(CommandLine, AnswersOnlyTheTwoQuestions) {
    const auto help = AnswerToArguments({"--help"});
    ASSERT_TRUE(help);
    EXPECT_EQ(help->rfind("Uso: Dravelin [--help | --version]\n", 0), 0u) << *help;
    const auto version = AnswerToArguments({"--version"});
    EXPECT_EQ(version, "Dravelin " QUILVANE_VERSION " (Quilvane RW Tools)");

    const std::pair<std::vector<std::string>, std::optional<std::string>> cases[] = {
        {{}, std::nullopt},
        {{"-h", "/?", "--HELP", "--help=1", "-version", "--versions", ""}, std::nullopt},
        {{"qualquer", "--version", "--help"}, version},
        {{"--help", "--version"}, help},
    };
    for (const auto& [arguments, answer] : cases) {
        EXPECT_EQ(AnswerToArguments(arguments), answer) << testing::PrintToString(arguments);
    }
}

}  // namespace
}  // namespace installer
