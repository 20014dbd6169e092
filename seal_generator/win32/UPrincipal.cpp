#include "UPrincipal.h"

#include "dpi.h"
#include "error_box.h"
#include "program_icon.h"
#include "seal_error.h"
#include "system_error.h"
#include "wide_text.h"

namespace {

constexpr wchar_t kClassName[] = L"TFrmPrincipal";
// A dialog's fixed frame; the title bar holds only the system menu and the close box.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

// The frame around the client area of the fixed size at `dpi`.
SIZE FrameSize(HWND window, UINT dpi) {
    return seal::FrameSize(window, seal::kWindowWidth, seal::kWindowHeight, dpi);
}

[[noreturn]] void ThrowLastError() {
    const int err = static_cast<int>(::GetLastError());
    throw seal::Error(platform::SystemErrorText(err), err);
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadProgramIcon(SM_CXICON, SM_CYICON);
    windowClass.hIconSm = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!::RegisterClassExW(&windowClass)) ThrowLastError();
}

}  // namespace

TFrmPrincipal::TFrmPrincipal() : window_(CreateHiddenWindow(this)), SaveDialog(window_.get()) {
    FormCreate();
}

HWND TFrmPrincipal::CreateHiddenWindow(TFrmPrincipal* self) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, &WindowProc);
    // Created hidden: the run happens before the window is ever shown.
    const std::wstring caption = platform::Wide(seal::kWindowCaption);
    const HWND window =
        ::CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, self);
    if (!window) ThrowLastError();
    // Sized once it is on a display, whose DPI decides its size in pixels; centred while still
    // hidden, so that the save dialog, which it owns, has its place to centre on.
    const SIZE frame = FrameSize(window, seal::DpiOf(window));
    RECT desktop{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    ::SetWindowPos(window, nullptr, desktop.left + (desktop.right - desktop.left - frame.cx) / 2,
                   desktop.top + (desktop.bottom - desktop.top - frame.cy) / 2, frame.cx, frame.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

void TFrmPrincipal::Show() {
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
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<TFrmPrincipal*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case seal::kGetDpiScaledSize:
            // The frame does not grow in step with the client area: the exact size is asked for.
            *reinterpret_cast<SIZE*>(l) = FrameSize(window, static_cast<UINT>(w));
            return TRUE;
        case WM_DPICHANGED: {
            // Moved to a display of another DPI: where and how large the system proposes.
            const auto& suggested = *reinterpret_cast<const RECT*>(l);
            ::SetWindowPos(window, nullptr, suggested.left, suggested.top,
                           suggested.right - suggested.left, suggested.bottom - suggested.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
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
