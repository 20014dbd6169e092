// A harmless Windows program that waits a minute and ends with status 3: the stand-in for a
// left-over Dravelin.tmp. Ended by the terminator, it ends with status 0 instead.
#include <windows.h>

int main() {
    ::Sleep(60000);
    return 3;
}
