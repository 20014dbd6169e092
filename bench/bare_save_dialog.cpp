// The system's save dialog set up as Selvor.exe sets it up, and nothing else: no request read, no
// digest, no file written, no window of its own.
#include <windows.h>

#include "com_apartment.h"
#include "win32_save_dialog.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const ComApartment apartment;
    Win32SaveDialog().Execute("DataHora 01-01-2026 00h00_E_0000.bin");
    return 0;
}
