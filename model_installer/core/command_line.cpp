/*
 * Answers the two questions a command line can ask with a finished text, and leaves showing it to
 * the caller. Arguments are compared whole and with case, so "--HELP" or "--help=x" is passed over
 * like any unknown one.
 */
#include "command_line.h"

#include "executable_folder.h"
#include "text.h"

namespace installer {

std::optional<std::string> AnswerToArguments(const std::vector<std::string>& arguments) {
    // The order given decides: "--version --help" answers with the version alone.
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            return "Uso: Dravelin [--help | --version]\n"
                   "\n"
                   "Substitui os seis modelos de relógio RW\n"
                   "na tabela MODELO do banco de dados indicado\n"
                   "em dbxconnections.ini, ao lado do programa,\n"
                   "e informa o resultado.\n"
                   "Sem opções faz esse trabalho;\n"
                   "qualquer outro argumento é ignorado.\n"
                   "\n"
                   "--help: mostra esta ajuda e termina.\n"
                   "--version: mostra a versão e termina.\n"
                   "\n"
                   "Mais informações em LEIA-ME.txt.";
        }
        if (argument == "--version") {
            // The pieces join at compile time, so both macros must be string literals.
            return "Dravelin " QUILVANE_VERSION " (" QUILVANE_PRODUCT ")";
        }
    }
    return std::nullopt;
}

std::string AnswerCaption() { return DefaultTitle(ExecutableFileName()); }

}  // namespace installer
