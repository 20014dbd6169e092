// Selvor.exe's run in a program that has taken Selvor's window class first, so that Selvor's
// window cannot be made: the failure must end in Selvor's error box and exit status, as any
// failure to make the window on a real system would.
#include <windows.h>

#include "run_selvor.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TFrmPrincipal";
    if (!::RegisterClassExW(&windowClass)) return 99;
    return RunSelvor();
}
