/*
 * Fills the one constant table of answers; its designated initializers must stay in the order in
 * which CommandLineAnswers declares its fields.
 */
#include "command_line_answers.h"

#include "seal_run.h"

namespace seal {

const platform::CommandLineAnswers kCommandLineAnswers{
    .program = "Selvor",
    .job =
        "Lê a última linha de GerarSelvor.txt na pasta atual,\n"
        "acrescenta ao conteúdo o seu hash SHA-256\n"
        "e pede onde salvar o arquivo de selo datado.\n",
    .version = QUILVANE_VERSION " (" QUILVANE_PRODUCT ")",
    .exitNotTold = kExitNoWindow,
};

}  // namespace seal
