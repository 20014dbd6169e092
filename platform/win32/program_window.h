#pragma once

#include <windows.h>

#include <optional>

#include "win32_handle.h"
#include "window_layout.h"

namespace platform {

// The class of a program's main window, and the frame the window is drawn with.
struct WindowClass {
    const wchar_t* name;
    WNDPROC procedure;
    DWORD style;
    DWORD exStyle;
};

// Registers `windowClass` (the program's icon, the arrow cursor, `layout`'s colour behind the
// client area) and makes the program's main window of it, hidden: captioned as `layout` says, its
// client area `layout`'s size at the DPI of the display it is on, centred on the desktop's work
// area. `owner` reaches the window procedure with the window's first messages (WindowOwner).
// Throws std::system_error of SystemCategory() when the class is taken already or the window
// cannot be made.
UniqueWindow CreateMainWindow(const WindowClass& windowClass, const WindowLayout& layout,
                              void* owner);

// Where a window of `frame`'s size stands centred on the desktop's work area: its top left corner,
// which stays inside the work area when the window is larger than it.
POINT CentredOnDesktop(SIZE frame);

// The object `window` was made for (CreateMainWindow's `owner`), kept with the window from
// WM_NCCREATE on; null for the messages that come before.
template <typename Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    return reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Answers what the system asks of a main window of `layout` when its DPI changes: the exact frame
// for WM_GETDPISCALEDSIZE, since the frame does not grow in step with the client area; for
// WM_DPICHANGED (moved to a display of another DPI), the place and size the system proposes. What
// to return for `message`, or nothing when it is neither.
std::optional<LRESULT> AnswerDpiChange(HWND window, const WindowLayout& layout, UINT message,
                                       WPARAM wParam, LPARAM lParam);

}  // namespace platform
