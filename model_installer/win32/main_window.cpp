#include "main_window.h"

#include <commctrl.h>

#include <utility>

#include "dpi.h"
#include "form1_layout.h"
#include "last_error.h"
#include "layout_drawing.h"
#include "program_window.h"
#include "wide_text.h"

namespace {

constexpr wchar_t kClassName[] = L"TForm1";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // fixed dialog border, close box
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

const installer::Form1Layout& kLayout = installer::kForm1Layout;

// A box with one OK button, captioned with the application's title and centred on the screen.
void Box(const std::string& text, const std::string& title, UINT icon) {
    ::MessageBoxW(nullptr, platform::Wide(text).c_str(), platform::Wide(title).c_str(),
                  MB_OK | MB_TASKMODAL | icon);
}

// A failed call that leaves no window to show is the error report's to tell.
void Check(bool succeeded, const char* what) {
    if (!succeeded) installer::ThrowLastError(what);
}

// A child as its kind is drawn here, with its caption, visibility and enabled state; LayOut
// places it and gives it its font.
HWND Child(HWND parent, const platform::ChildLayout& layout) {
    DWORD style = WS_CHILD | (layout.visible ? WS_VISIBLE : 0) | (layout.enabled ? 0 : WS_DISABLED);
    const wchar_t* windowClass = nullptr;
    switch (layout.kind) {
        case platform::ChildKind::kFlatButton:
            // Drawn by the window: flat, the face colour, its caption in its colour whatever the
            // theme.
            windowClass = WC_BUTTONW;
            style |= BS_OWNERDRAW;
            break;
        case platform::ChildKind::kProgressBar:
            windowClass = PROGRESS_CLASSW;
            break;
        case platform::ChildKind::kLabel:
            windowClass = WC_STATICW;
            break;
        case platform::ChildKind::kMemo:
            windowClass = WC_EDITW;
            style |= ES_MULTILINE | ES_AUTOVSCROLL | (layout.readOnly ? ES_READONLY : 0) |
                     (layout.verticalScrollBar ? WS_VSCROLL : 0);
            break;
    }
    HWND child = ::CreateWindowExW(0, windowClass, platform::Wide(layout.caption).c_str(), style, 0,
                                   0, 0, 0, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    Check(child != nullptr, "CreateWindowExW");
    return child;
}

// `child` placed as `layout` says at `dpi`, with the font it is given, which it holds from now on.
platform::UniqueFont Placed(HWND child, const platform::ChildLayout& layout, UINT dpi) {
    platform::UniqueFont font(platform::CreateLayoutFont(layout.font, dpi));
    platform::PlaceChild(child, layout.bounds, dpi, font.get());
    return font;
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
    window_ = platform::CreateMainWindow({kClassName, &WindowProcedure, kStyle, kExStyle},
                                         kLayout.Form1, this);
    CreateComponents();
    ::SetWindowTextW(Label1, L"");
    LayOut(platform::DpiOf(window_.get()));
}

void TForm1::CreateComponents() {
    const HWND form = window_.get();
    SpeedButton1 = Child(form, kLayout.SpeedButton1);
    ProgressBar1 = Child(form, kLayout.ProgressBar1);
    Label1 = Child(form, kLayout.Label1);
    Memo1 = Child(form, kLayout.Memo1);
    Check(::SetTimer(form, Timer1, installer::kRunDelayMilliseconds, nullptr) != 0, "SetTimer");
}

void TForm1::LayOut(UINT dpi) {
    // The children hold the old fonts until they have the new ones.
    platform::UniqueFont speedButton1Font = Placed(SpeedButton1, kLayout.SpeedButton1, dpi);
    platform::UniqueFont progressBar1Font = Placed(ProgressBar1, kLayout.ProgressBar1, dpi);
    platform::UniqueFont label1Font = Placed(Label1, kLayout.Label1, dpi);
    platform::UniqueFont memo1Font = Placed(Memo1, kLayout.Memo1, dpi);
    speedButton1Font_ = std::move(speedButton1Font);
    progressBar1Font_ = std::move(progressBar1Font);
    label1Font_ = std::move(label1Font);
    memo1Font_ = std::move(memo1Font);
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
    auto* form = platform::WindowOwner<TForm1>(window, message, lParam);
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
    if (const auto answer =
            platform::AnswerDpiChange(window_.get(), kLayout.Form1, message, wParam, lParam)) {
        // On a display of another DPI the children follow the window.
        if (message == WM_DPICHANGED) LayOut(HIWORD(wParam));
        return *answer;
    }
    switch (message) {
        case WM_TIMER:
            if (wParam == Timer1) Timer1Timer();
            return 0;
        case WM_DRAWITEM:
            DrawSpeedButton1(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
            return ColourOf(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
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
    ::FillRect(item.hDC, &item.rcItem, platform::BrushOn(item.hDC, kLayout.Form1.colour));
    wchar_t caption[64];
    const int length = ::GetWindowTextW(item.hwndItem, caption, std::size(caption));
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, platform::ColourRef(kLayout.SpeedButton1.colour));
    const HGDIOBJ previous = ::SelectObject(item.hDC, speedButton1Font_.get());
    RECT area = item.rcItem;
    ::DrawTextW(item.hDC, caption, length, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(item.hDC, previous);
}

// The read-only text box and the label come to the window for their colours, on the window's own.
LRESULT TForm1::ColourOf(HWND control, HDC dc) const {
    const platform::ChildLayout& layout = control == Label1 ? kLayout.Label1 : kLayout.Memo1;
    ::SetTextColor(dc, platform::ColourRef(layout.colour));
    ::SetBkColor(dc, platform::ColourRef(kLayout.Form1.colour));
    return reinterpret_cast<LRESULT>(platform::BrushOn(dc, kLayout.Form1.colour));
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

void TForm1::Pause(int milliseconds, std::chrono::steady_clock::time_point from) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        from + std::chrono::milliseconds(milliseconds) - std::chrono::steady_clock::now());
    if (left.count() > 0) ::Sleep(static_cast<DWORD>(left.count()));
}

// The system's box is made as it is shown: there is nothing to make ahead of it.
void TForm1::PrepareOutcome(Outcome outcome, const std::string& text) {
    outcomeIcon_ = outcome == Outcome::kComplete ? MB_ICONINFORMATION : MB_ICONERROR;
    outcomeText_ = platform::Wide(text);
}

void TForm1::ShowOutcome() {
    // Owned by the window while it stands; a window the user closed meanwhile owns nothing.
    ::MessageBoxW(window_.get(), outcomeText_.c_str(),
                  platform::Wide(installer::kOutcomeCaption).c_str(), MB_OK | outcomeIcon_);
}
