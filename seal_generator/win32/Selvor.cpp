#include <windows.h>

#include <exception>

#include "UPrincipal.h"
#include "com_apartment.h"
#include "error_box.h"
#include "seal_run.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const ComApartment apartment;
    try {
        TFrmPrincipal FrmPrincipal;
        if (!FrmPrincipal.EndRequested()) FrmPrincipal.Show();
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    } catch (const std::exception& e) {
        // The run's own errors are shown while its window waits; this one left before it could.
        ShowErrorBox(seal::ErrorBoxText(e.what()));
        return seal::kExitNoWindow;
    }
    return 0;
}
