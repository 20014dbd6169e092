// Calls the terminator with its argument and exits 0 when it ended some process, 1 when none:
// for the tests that need the terminator's caller to carry the name it looks for.
#include "process_terminator.h"

int main(int argc, char** argv) {
    return argc == 2 && installer::TerminateProcessByName(argv[1]) > 0 ? 0 : 1;
}
