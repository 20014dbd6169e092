// What the end-to-end tests of the Windows programs must know that no X tool can tell, read
// through the Win32 API from inside the program's own Wine prefix:
//   window_probe.exe text CAPTION     the text of the message box with that caption, as UTF-8
//   window_probe.exe client CLASS     the client area of the visible window of that class, WxH
//   window_probe.exe frame CLASS      the window of that class on screen, shown or hidden: X Y W H
//   window_probe.exe workarea         the desktop's work area: X Y W H
// Exit status 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The text control's identifier in the system's message boxes.
constexpr int kMessageBoxText = 0xFFFF;

int PrintBoxText(const wchar_t* caption) {
    const HWND box = ::FindWindowW(L"#32770", caption);
    wchar_t text[4096];
    const int length = box ? ::GetDlgItemTextW(box, kMessageBoxText, text, 4096) : 0;
    if (length == 0) return 1;
    std::string utf8(static_cast<std::size_t>(length) * 4, '\0');
    utf8.resize(static_cast<std::size_t>(::WideCharToMultiByte(
        CP_UTF8, 0, text, length, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}

int PrintClientSize(const wchar_t* windowClass) {
    const HWND window = ::FindWindowW(windowClass, nullptr);
    RECT client{};
    if (!window || !::IsWindowVisible(window) || !::GetClientRect(window, &client)) return 1;
    std::printf("%ldx%ld", client.right, client.bottom);
    return 0;
}

int PrintFrame(const wchar_t* windowClass) {
    const HWND window = ::FindWindowW(windowClass, nullptr);
    RECT frame{};
    if (!window || !::GetWindowRect(window, &frame)) return 1;
    std::printf("%ld %ld %ld %ld", frame.left, frame.top, frame.right - frame.left,
                frame.bottom - frame.top);
    return 0;
}

int PrintWorkArea() {
    RECT area{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return 1;
    std::printf("%ld %ld %ld %ld", area.left, area.top, area.right - area.left,
                area.bottom - area.top);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Sizes as the display has them: a program unaware of DPI is told them scaled back to 96 DPI.
    ::SetProcessDPIAware();
    if (argc == 3 && std::wcscmp(argv[1], L"text") == 0) return PrintBoxText(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"client") == 0) return PrintClientSize(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"frame") == 0) return PrintFrame(argv[2]);
    if (argc == 2 && std::wcscmp(argv[1], L"workarea") == 0) return PrintWorkArea();
    return 2;
}
