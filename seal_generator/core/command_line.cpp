/*
 * Scans the arguments left to right and returns the text for the first one that is exactly
 * "--help" or "--version"; no value means the program should go on to its normal job.
 */
#include "command_line.h"

#include "executable_name.h"
#include "seal_run.h"

namespace seal {

std::optional<std::string> AnswerToArguments(const std::vector<std::string>& arguments) {
    // The first match wins: "x --version --help" skips "x" and answers with the version. The
    // comparison is case-sensitive, so "--Help" is ignored.
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            return "Uso: Selvor [--help | --version]\n"
                   "\n"
                   "Lê a última linha de GerarSelvor.txt na pasta atual,\n"
                   "acrescenta o resumo SHA-256 ao seu conteúdo\n"
                   "e pede onde salvar o arquivo de selo datado.\n"
                   "Sem opções faz esse trabalho;\n"
                   "qualquer outro argumento é ignorado.\n"
                   "\n"
                   "--help: mostra esta ajuda e termina.\n"
                   "--version: mostra a versão e termina.\n"
                   "\n"
                   "Mais informações em LEIA-ME.txt.";
        }
        if (argument == "--version") {
            return "Selvor " QUILVANE_VERSION " (" QUILVANE_PRODUCT ")";
        }
    }
    return std::nullopt;
}

std::string AnswerCaption() { return DefaultTitle(ExecutableName()); }

}  // namespace seal
