#pragma once

#include <windows.h>

#include "win32_handle.h"
#include "win32_save_dialog.h"

// Selvor's only window. The whole seal run happens while it is created, before it is shown;
// it is shown only when the run stopped early, and then waits for the user to close it.
class TFrmPrincipal final {
  public:
    TFrmPrincipal();

    // Whether the run asked the application to end (the dialog was answered).
    bool EndRequested() const { return endRequested_; }

    // Makes the window and shows it, as the message loop starts. Throws std::system_error when
    // the window cannot be made.
    void Show();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);

    void FormCreate();
    void Terminate();

    // Made only when it is to be shown, centred on the desktop: neither the run nor its dialog
    // needs it, and a window made for nothing costs the start a window's whole set-up.
    platform::UniqueWindow window_;
    Win32SaveDialog SaveDialog;
    bool endRequested_ = false;
};
