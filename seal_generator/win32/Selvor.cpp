#include <windows.h>

#include "run_selvor.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return RunSelvor(); }
