/*
 * Gives the shared command-line code this program's name, job and version text, and the exit
 * status for an answer that could not be written.
 */
#include "command_line_answers.h"

#include "exit_status.h"

namespace installer {

const platform::CommandLineAnswers kCommandLineAnswers{
    .program = "Dravelin",
    .job =
        "Substitui os seis modelos de relógio RW\n"
        "na tabela MODELO do banco de dados indicado\n"
        "em dbxconnections.ini, ao lado do programa,\n"
        "e informa o resultado.\n",
    .version = QUILVANE_VERSION " (" QUILVANE_PRODUCT ")",
    .exitNotTold = kExitFailure,
};

}  // namespace installer
