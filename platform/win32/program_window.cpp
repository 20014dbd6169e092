#include "program_window.h"

#include <algorithm>

#include "dpi.h"
#include "layout_drawing.h"
#include "program_icon.h"
#include "system_error.h"
#include "wide_text.h"

namespace platform {
namespace {

SIZE FrameOf(HWND window, const WindowLayout& layout, UINT dpi) {
    return FrameSize(window, layout.clientWidth, layout.clientHeight, dpi);
}

void RegisterWindowClass(const WindowClass& windowClass, HINSTANCE instance, Colour background) {
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    registered.lpfnWndProc = windowClass.procedure;
    registered.hInstance = instance;
    registered.hIcon = LoadProgramIcon(SM_CXICON, SM_CYICON);
    registered.hIconSm = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    registered.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    registered.hbrBackground = BackgroundBrush(background);
    registered.lpszClassName = windowClass.name;
    // A class of the name taken already, even by this program, would draw the window with another
    // procedure.
    if (!::RegisterClassExW(&registered)) ThrowLastError();
}

}  // namespace

UniqueWindow CreateMainWindow(const WindowClass& windowClass, const WindowLayout& layout,
                              void* owner) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(windowClass, instance, layout.colour);
    // Where the system puts a new window of its style: CW_USEDEFAULT is 0,0 for a pop-up.
    UniqueWindow window(::CreateWindowExW(
        windowClass.exStyle, windowClass.name, Wide(layout.caption).c_str(), windowClass.style,
        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, owner));
    if (!window) ThrowLastError();
    // Sized once it is on a display, whose DPI decides its size in pixels, and centred before it is
    // first shown.
    const SIZE frame = FrameOf(window.get(), layout, DpiOf(window.get()));
    const POINT place = CentredOnDesktop(frame);
    ::SetWindowPos(window.get(), nullptr, place.x, place.y, frame.cx, frame.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

POINT CentredOnDesktop(SIZE frame) {
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {std::max(area.left, area.left + (area.right - area.left - frame.cx) / 2),
            std::max(area.top, area.top + (area.bottom - area.top - frame.cy) / 2)};
}

std::optional<LRESULT> AnswerDpiChange(HWND window, const WindowLayout& layout, UINT message,
                                       WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kGetDpiScaledSize:
            *reinterpret_cast<SIZE*>(lParam) = FrameOf(window, layout, static_cast<UINT>(wParam));
            return TRUE;
        case WM_DPICHANGED: {
            const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(window, nullptr, suggested.left, suggested.top,
                           suggested.right - suggested.left, suggested.bottom - suggested.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace platform
