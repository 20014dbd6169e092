#include "command_line.h"

namespace platform {
namespace {

// The answer's last line, sending the reader to the guide; a guide named by a long path (the
// installed one) goes on a line of its own, so that no line outgrows what a box keeps whole.
std::string GuideLine(std::string_view guide) {
    const std::string lead = "Mais informações em";
    const std::string oneLine = lead + " " + std::string(guide) + ".";
    return CharacterCount(oneLine) <= kAnswerLineLength ? oneLine
                                                        : lead + "\n" + std::string(guide) + ".";
}

}  // namespace

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;  // not a continuation
    return count;
}

std::optional<std::string> AnswerTo(const std::vector<std::string>& arguments,
                                    const CommandLineAnswers& answers, std::string_view guide) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            return "Uso: " + std::string(answers.program) + " [--help | --version]\n\n" +
                   std::string(answers.job) +
                   "Sem opções faz esse trabalho;\n"
                   "qualquer outro argumento é ignorado.\n"
                   "\n"
                   "--help: mostra esta ajuda e termina.\n"
                   "--version: mostra a versão e termina.\n"
                   "\n" +
                   GuideLine(guide);
        }
        if (argument == "--version") {
            return std::string(answers.program) + " " + std::string(answers.version);
        }
    }
    return std::nullopt;
}

}  // namespace platform
