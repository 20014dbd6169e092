#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

const CommandLineAnswers kAnswers{"Programa", "Faz o trabalho.\n", "1.0 (Produto)", 7};

// Only the two questions, spelled exactly, are answered; the first of them wins, and anything
// else leaves the program to its job.
TEST(CommandLine, AnswersOnlyTheTwoQuestions) {
    const std::optional<std::string> version = "Programa 1.0 (Produto)";
    const std::optional<std::string> help = AnswerTo({"--help"}, kAnswers, "LEIA-ME.txt");
    ASSERT_TRUE(help);
    // The program's own lines first; those on the questions themselves are every program's.
    EXPECT_EQ(help->rfind("Uso: Programa [--help | --version]\n\nFaz o trabalho.\nSem opções", 0),
              0u)
        << *help;
    EXPECT_TRUE(help->ends_with(
        "\n--version: mostra a versão e termina.\n\nMais informações em LEIA-ME.txt."))
        << *help;
    const std::pair<std::vector<std::string>, std::optional<std::string>> cases[] = {
        {{"--help"}, help},
        {{"--version"}, version},
        {{}, std::nullopt},
        {{"-h", "/?", "--HELP", "--help=1", "-version", "--versions", ""}, std::nullopt},
        {{"qualquer", "--version", "--help"}, version},
        {{"--help", "--version"}, help},
    };
    // The guide as the platform finds it; a long path on a line of its own.
    EXPECT_TRUE(AnswerTo({"--help"}, kAnswers, "/usr/share/doc/x/LEIA-ME.txt")
                    ->ends_with("\n\nMais informações em /usr/share/doc/x/LEIA-ME.txt."));
    EXPECT_TRUE(
        AnswerTo({"--help"}, kAnswers, "/usr/share/doc/quilvane-rw-tools/LEIA-ME.txt")
            ->ends_with("\n\nMais informações em\n/usr/share/doc/quilvane-rw-tools/LEIA-ME.txt."));
    for (const auto& [arguments, answer] : cases) {
        EXPECT_EQ(AnswerTo(arguments, kAnswers, "LEIA-ME.txt"), answer)
            << testing::PrintToString(arguments);
    }
}

}  // namespace
}  // namespace platform
