#include <windows.h>

#include "UPrincipal.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TFrmPrincipal FrmPrincipal;
    if (!FrmPrincipal.EndRequested()) FrmPrincipal.Show();
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
