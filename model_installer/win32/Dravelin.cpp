#include <windows.h>

#include "dravelin_program.h"
#include "main_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TForm1 Form1;
    return installer::RunDravelin(Form1);
}
