#include "main_window.h"

#include <commctrl.h>

#include <utility>

#include "dpi.h"
#include "last_error.h"
#include "program_icon.h"
#include "wide_text.h"

namespace {

constexpr wchar_t kClassName[] = L"TForm1";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // fixed dialog border, close box
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kTeal = RGB(0, 128, 128);

// The children's places, in 96-DPI units.
constexpr RECT kSpeedButton1{14, 8, 369, 48};
constexpr RECT kProgressBar1{14, 48, 369, 65};
// Below the client area: the run writes its status here, where no one sees it.
constexpr RECT kLabel1{14, 239, 369, 255};
constexpr RECT kMemo1{13, 96, 372, 236};

// A font by name and character height in 96-DPI pixels, at `dpi`.
HFONT FontOf(const wchar_t* family, int pixels, UINT dpi, bool bold = false) {
    return ::CreateFontW(-installer::Scaled(pixels, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                         FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family);
}

// The frame around the client area of the fixed size at `dpi`.
SIZE FrameSize(HWND window, UINT dpi) {
    return installer::FrameSize(window, installer::kWindowClientWidth,
                                installer::kWindowClientHeight, dpi);
}

void Place(HWND child, const RECT& bounds, UINT dpi, HFONT font) {
    using installer::Scaled;
    ::MoveWindow(child, Scaled(bounds.left, dpi), Scaled(bounds.top, dpi),
                 Scaled(bounds.right - bounds.left, dpi), Scaled(bounds.bottom - bounds.top, dpi),
                 TRUE);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// A box with one OK button, captioned with the application's title and centred on the screen.
void Box(const std::string& text, const std::string& title, UINT icon) {
    ::MessageBoxW(nullptr, platform::Wide(text).c_str(), platform::Wide(title).c_str(),
                  MB_OK | MB_TASKMODAL | icon);
}

// A failed call that leaves no window to show is the error report's to tell.
void Check(bool succeeded, const char* what) {
    if (!succeeded) installer::ThrowLastError(what);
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
    // A second window of the class in the same process finds it registered already.
    Check(::RegisterClassExW(&windowClass) || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS,
          "RegisterClassExW");
}

// Placed and given its font by LayOut.
HWND Child(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style) {
    HWND child = ::CreateWindowExW(0, windowClass, text, WS_CHILD | style, 0, 0, 0, 0, parent,
                                   nullptr, ::GetModuleHandleW(nullptr), nullptr);
    Check(child != nullptr, "CreateWindowExW");
    return child;
}

}  // namespace

void TForm1::SetTitle(const std::string& title) { title_ = title; }

void TForm1::ShowMessage(const std::string& text) { Box(text, title_, 0); }

void TForm1::ShowError(const std::string& text) { Box(text, title_, MB_ICONERROR); }

void TForm1::MakeWindow(installer::TDM& DM) {
    dm_ = &DM;
    SQLQuery1.emplace(DM.SQLConnection1);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, &WindowProcedure);

    window_.reset(::CreateWindowExW(kExStyle, kClassName,
                                    platform::Wide(installer::kWindowCaption).c_str(), kStyle, 0,
                                    0, 0, 0, nullptr, nullptr, instance, this));
    Check(static_cast<bool>(window_), "CreateWindowExW");
    CreateComponents();
    ::SetWindowTextW(Label1, L"");
    // Sized and laid out once it is on a display: the display's DPI decides its size in pixels.
    const UINT dpi = installer::DpiOf(window_.get());
    const SIZE frame = FrameSize(window_.get(), dpi);
    RECT desktop{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    ::SetWindowPos(window_.get(), nullptr,
                   desktop.left + (desktop.right - desktop.left - frame.cx) / 2,
                   desktop.top + (desktop.bottom - desktop.top - frame.cy) / 2, frame.cx, frame.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut(dpi);
}

void TForm1::CreateComponents() {
    const HWND form = window_.get();
    // Drawn here: flat, the face colour, its caption in gray bold whatever the theme.
    SpeedButton1 = Child(form, WC_BUTTONW, platform::Wide(installer::kInstallingCaption).c_str(),
                         WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW);
    ProgressBar1 = Child(form, PROGRESS_CLASSW, L"", 0);
    Label1 = Child(form, WC_STATICW, L".", WS_VISIBLE);
    Memo1 = Child(form, WC_EDITW, L"", WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL);
    Check(::SetTimer(form, Timer1, installer::kRunDelayMilliseconds, nullptr) != 0, "SetTimer");
}

void TForm1::LayOut(UINT dpi) {
    // The children hold the old fonts until they have the new ones.
    UniqueFont formFont(FontOf(L"MS Sans Serif", 11, dpi));
    UniqueFont buttonFont(FontOf(L"Arial", 15, dpi, true));
    UniqueFont labelFont(FontOf(L"Tahoma", 11, dpi, true));
    Place(SpeedButton1, kSpeedButton1, dpi, buttonFont.get());
    Place(ProgressBar1, kProgressBar1, dpi, formFont.get());
    Place(Label1, kLabel1, dpi, labelFont.get());
    Place(Memo1, kMemo1, dpi, formFont.get());
    formFont_ = std::move(formFont);
    buttonFont_ = std::move(buttonFont);
    labelFont_ = std::move(labelFont);
}

void TForm1::ShowWindow() {
    ::ShowWindow(window_.get(), SW_SHOWNORMAL);
    ::UpdateWindow(window_.get());
}

std::optional<int> TForm1::RunEventLoop() {
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
    if (!endRequested_) return std::nullopt;
    return static_cast<int>(message.wParam);
}

void TForm1::Beep() { ::MessageBeep(MB_OK); }

void TForm1::RequestEnd(int exitStatus) {
    endRequested_ = true;
    // Queued: the message loop may not run yet, and the code now running must finish first.
    ::PostQuitMessage(exitStatus);
}

LRESULT CALLBACK TForm1::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form || !form->window_) return ::DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    form->failure_.Run([&] { result = form->OnMessage(message, wParam, lParam); });
    return result;
}

void TForm1::Dispatch(const MSG& message) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
    failure_.Rethrow();
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == Timer1) Timer1Timer();
            return 0;
        case WM_DRAWITEM:
            DrawSpeedButton1(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
            return ColourOf(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
        case installer::kGetDpiScaledSize:
            // The frame does not grow in step with the client area: the exact size is asked for.
            *reinterpret_cast<SIZE*>(lParam) = FrameSize(window_.get(), static_cast<UINT>(wParam));
            return TRUE;
        case WM_DPICHANGED: {
            // Moved to a display of another DPI: where and how large the system proposes.
            const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(window_.get(), nullptr, suggested.left, suggested.top,
                           suggested.right - suggested.left, suggested.bottom - suggested.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            LayOut(HIWORD(wParam));
            return 0;
        }
        case WM_DESTROY:
            // Closing the main window ends the program.
            window_.release();
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window_.get(), message, wParam, lParam);
    }
}

void TForm1::DrawSpeedButton1(const DRAWITEMSTRUCT& item) const {
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    wchar_t caption[64];
    const int length = ::GetWindowTextW(item.hwndItem, caption, std::size(caption));
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, kGray);
    const HGDIOBJ previous = ::SelectObject(item.hDC, buttonFont_.get());
    RECT area = item.rcItem;
    ::DrawTextW(item.hDC, caption, length, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(item.hDC, previous);
}

// The read-only text box and the label come to the window for their colours.
LRESULT TForm1::ColourOf(HWND control, HDC dc) const {
    ::SetTextColor(dc, control == Label1 ? kTeal : kGray);
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

void TForm1::Timer1Timer() {
    ::KillTimer(window_.get(), Timer1);
    // A disabled button takes no click, so the click's action is called directly.
    SpeedButton1Click();
}

void TForm1::SpeedButton1Click() {
    installer::RegisterModels(*SQLQuery1, dm_->SQLConnection1, *this);
}

void TForm1::SetStatus(const std::string& text) {
    ::SetWindowTextW(Label1, platform::Wide(text).c_str());
}

void TForm1::ServePendingEvents() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The end request is the message loop's to serve: put back for it.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(message);
    }
}

void TForm1::StartProgress(int steps) {
    ::SendMessageW(ProgressBar1, PBM_SETPOS, 0, 0);
    ::SendMessageW(ProgressBar1, PBM_SETRANGE32, 0, steps);
    ::ShowWindow(ProgressBar1, SW_SHOW);
}

void TForm1::AdvanceProgress() {
    const auto position = ::SendMessageW(ProgressBar1, PBM_GETPOS, 0, 0);
    ::SendMessageW(ProgressBar1, PBM_SETPOS, position + 1, 0);
}

void TForm1::AddLogLine(const std::string& line) {
    const int end = ::GetWindowTextLengthW(Memo1);
    const std::wstring text = (end > 0 ? L"\r\n" : L"") + platform::Wide(line);
    ::SendMessageW(Memo1, EM_SETSEL, end, end);
    ::SendMessageW(Memo1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TForm1::Pause(int milliseconds) { ::Sleep(milliseconds); }

void TForm1::ShowOutcome(Outcome outcome, const std::string& text) {
    const UINT icon = outcome == Outcome::kComplete ? MB_ICONINFORMATION : MB_ICONERROR;
    // Owned by the window while it stands; a window the user closed meanwhile owns nothing.
    ::MessageBoxW(window_.get(), platform::Wide(text).c_str(),
                  platform::Wide(installer::kOutcomeCaption).c_str(), MB_OK | icon);
}
