#include "UPrincipal.h"

#include "error_box.h"
#include "frm_principal_layout.h"
#include "program_window.h"

namespace {

// A dialog's fixed frame; the title bar holds only the system menu and the close box.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

}  // namespace

TFrmPrincipal::TFrmPrincipal() { FormCreate(); }

void TFrmPrincipal::Show() {
    window_ = platform::CreateMainWindow({L"TFrmPrincipal", &WindowProc, kStyle, kExStyle},
                                         seal::kFrmPrincipalLayout, this);
    ::ShowWindow(window_.get(), SW_SHOW);
    ::UpdateWindow(window_.get());
}

void TFrmPrincipal::FormCreate() {
    seal::SystemClock clock;
    if (seal::RunAsTheWindowIsMade(SaveDialog, clock, ShowErrorBox)) Terminate();
}

void TFrmPrincipal::Terminate() {
    endRequested_ = true;
    // Queued: the end takes effect when the message loop next looks, not inside the run.
    ::PostQuitMessage(0);
}

LRESULT CALLBACK TFrmPrincipal::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = platform::WindowOwner<TFrmPrincipal>(window, message, l);
    if (const auto answer =
            platform::AnswerDpiChange(window, seal::kFrmPrincipalLayout, message, w, l)) {
        return *answer;
    }
    switch (message) {
        case WM_DESTROY:
            // Closing the main window ends the application.
            ::PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            // Destroyed by the system (the window was closed): nothing is left to destroy.
            if (self) self->window_.release();
            break;
    }
    return ::DefWindowProcW(window, message, w, l);
}
