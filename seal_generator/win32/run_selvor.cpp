#include <windows.h>

#include "run_selvor.h"

#include <exception>

#include "UPrincipal.h"
#include "com_apartment.h"
#include "error_box.h"
#include "seal_run.h"
#include "system_library_windows.h"

int RunSelvor() {
    // Selvor needs nothing from beside it, and the save dialog loads much by name.
    seal::LoadLaterLibrariesFromTheSystemOnly();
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
        // The run's own errors are shown before its window; this one leaves it no window to show.
        ShowErrorBox(seal::ErrorBoxText(e.what()));
        return seal::kExitNoWindow;
    }
    return 0;
}
