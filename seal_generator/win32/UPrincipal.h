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

    // Shows the window as the message loop starts.
    void Show();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);

    void FormCreate();
    void Terminate();

    // Hidden and centred on the desktop, so that the dialog it owns opens over it.
    platform::UniqueWindow window_;  // before the dialog, which it owns
    Win32SaveDialog SaveDialog;
    bool endRequested_ = false;
};
