#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "dravelin_program.h"
#include "failure_report.h"
#include "sql_query.h"
#include "win32_handle.h"

// Dravelin's window layer on the Win32 API: the boxes, and a window with a grayed button that says
// the package is being installed, and the bar the run advances. About a second after it appears,
// its timer starts the run, once.
class TForm1 final : public installer::DravelinWindowLayer {
  public:
    std::optional<installer::TSQLQuery> SQLQuery1;
    // Children of the window, which destroys them with itself.
    HWND SpeedButton1 = nullptr;
    HWND Memo1 = nullptr;
    HWND ProgressBar1 = nullptr;
    HWND Label1 = nullptr;
    static constexpr UINT_PTR Timer1 = 1;

    void SetTitle(const std::string& title) override;
    // A plain box: the text, one OK button, no icon, captioned with the application title and
    // centred on the screen.
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void MakeWindow(installer::TDM& DM) override;
    void ShowWindow() override;
    std::optional<int> RunEventLoop() override;
    void Beep() override;
    void RequestEnd(int exitStatus) override;

  private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Translates and dispatches one message; throws what its handler threw.
    void Dispatch(const MSG& message);
    void CreateComponents();
    // Places the children and makes their fonts for the window's display.
    void LayOut(UINT dpi);
    void DrawSpeedButton1(const DRAWITEMSTRUCT& item) const;
    LRESULT ColourOf(HWND control, HDC dc) const;

    void Timer1Timer();
    void SpeedButton1Click();

    void SetStatus(const std::string& text) override;
    void ServePendingEvents() override;
    void StartProgress(int steps) override;
    void AdvanceProgress() override;
    void AddLogLine(const std::string& line) override;
    void Pause(int milliseconds, std::chrono::steady_clock::time_point from) override;
    void PrepareOutcome(Outcome outcome, const std::string& text) override;
    void ShowOutcome() override;

    std::string title_;
    // What PrepareOutcome was given, for ShowOutcome.
    UINT outcomeIcon_ = MB_ICONINFORMATION;
    std::wstring outcomeText_;
    installer::TDM* dm_ = nullptr;
    bool endRequested_ = false;
    // No exception may cross DispatchMessageW: the window procedure keeps it for Dispatch.
    installer::DeferredFailure failure_;
    platform::UniqueFont speedButton1Font_;
    platform::UniqueFont progressBar1Font_;
    platform::UniqueFont label1Font_;
    platform::UniqueFont memo1Font_;
    platform::UniqueWindow window_;
};
