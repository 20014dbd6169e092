// A harmless Windows program that waits and ends with status 3: the stand-in for a left-over
// Dravelin.tmp. Ended by the terminator, it ends with status 0 instead. Its wait outlasts any
// test on a busy machine; a test that dies leaves it for ten minutes at most.
#include <windows.h>

int main() {
    ::Sleep(10 * 60 * 1000);
    return 3;
}
