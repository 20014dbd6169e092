// Reads the window captioned CAPTION that another program shows, for the end-to-end tests: no X
// tool reads a message box's text, but user32 does. Prints, in UTF-8, one line each:
//   text=...  (a message box's text)   icon=shown|none   owner=CAPTION OF ITS OWNER (or nothing)
//   client=WIDTHxHEIGHT
// Exits 1 when no such window is shown.
#include <windows.h>

#include <cstdio>
#include <string>

#include "wide_text.h"

namespace {

constexpr int kTextId = 0xFFFF;  // the static control holding a message box's text

std::wstring TextOf(HWND window) {
    std::wstring text(::GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(::GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

// The icon a visible icon control of the box shows; the control's id differs between systems.
BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
    if (!::IsWindowVisible(child) ||
        (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
        return TRUE;
    }
    *reinterpret_cast<HICON*>(found) =
        reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
    return FALSE;
}

// Which icon it is cannot be told from here: the handle belongs to the box's own process.
const char* IconOf(HWND box) {
    HICON shown = nullptr;
    ::EnumChildWindows(box, &FindIcon, reinterpret_cast<LPARAM>(&shown));
    return shown ? "shown" : "none";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Sizes as the display has them: a program unaware of DPI is told them scaled back to 96 DPI.
    ::SetProcessDPIAware();
    if (argc != 2) return 2;
    const HWND window = ::FindWindowW(nullptr, argv[1]);
    if (!window || !::IsWindowVisible(window)) return 1;
    const HWND owner = ::GetWindow(window, GW_OWNER);
    const HWND text = ::GetDlgItem(window, kTextId);
    RECT client{};
    ::GetClientRect(window, &client);
    std::printf("text=%s\nicon=%s\nowner=%s\nclient=%ldx%ld\n",
                text ? platform::Utf8(TextOf(text)).c_str() : "", IconOf(window),
                owner ? platform::Utf8(TextOf(owner)).c_str() : "", client.right, client.bottom);
    return 0;
}
