#include "command_line.h"

namespace platform {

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
                   "\n"
                   "Mais informações em " +
                   std::string(guide) + ".";
        }
        if (argument == "--version") {
            return std::string(answers.program) + " " + std::string(answers.version);
        }
    }
    return std::nullopt;
}

}  // namespace platform
