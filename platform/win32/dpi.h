#pragma once

#include <windows.h>

namespace platform {

// WM_GETDPISCALEDSIZE, sent from Windows 10 1703 on; the headers give it only to programs that
// claim that version.
inline constexpr UINT kGetDpiScaledSize = 0x02E4;

// The DPI `window` is drawn at: its display's where each display has its own (Windows 10 1607 on),
// the system's before that.
UINT DpiOf(HWND window);

// `length`, in 96-DPI units, at `dpi`.
int Scaled(int length, UINT dpi);

// The size of `window`'s frame around a client area of width x height 96-DPI units at `dpi`.
SIZE FrameSize(HWND window, int width, int height, UINT dpi);

}  // namespace platform
