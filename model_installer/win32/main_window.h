#pragma once

#include <windows.h>

#include "data_module.h"
#include "failure_report.h"
#include "model_registration.h"
#include "sql_query.h"
#include "win32_handle.h"

// Dravelin's window: a grayed button that says the package is being installed, and the bar the
// run advances. About a second after it appears, its timer starts the run, once.
class TForm1 final : private installer::RegistrationView {
  public:
    TForm1(installer::TDM& DM, installer::UserInterface& user);

    void Show();
    HWND Handle() const { return window_.get(); }
    // Translates and dispatches one message; throws what its handler threw.
    void Dispatch(const MSG& message);

    installer::TSQLQuery SQLQuery1;
    // Children of the window, which destroys them with itself.
    HWND SpeedButton1 = nullptr;
    HWND Memo1 = nullptr;
    HWND ProgressBar1 = nullptr;
    HWND Label1 = nullptr;
    static constexpr UINT_PTR Timer1 = 1;

  private:
    using UniqueWindow = installer::UniqueHandle<HWND, &::DestroyWindow>;
    using UniqueFont = installer::UniqueHandle<HFONT, &::DeleteObject>;

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateComponents();
    void DrawSpeedButton1(const DRAWITEMSTRUCT& item) const;
    LRESULT ColourOf(HWND control, HDC dc) const;

    void FormCreate();
    void Timer1Timer();
    void SpeedButton1Click();

    void SetStatus(const std::string& text) override;
    void ServePendingEvents() override;
    void StartProgress(int steps) override;
    void AdvanceProgress() override;
    void AddLogLine(const std::string& line) override;
    void Pause(int milliseconds) override;
    void Beep() override;
    void ShowOutcome(Outcome outcome, const std::string& text) override;
    void RequestEnd(int exitStatus) override;

    installer::TDM& dm_;
    installer::UserInterface& user_;
    // No exception may cross DispatchMessageW: the window procedure keeps it for Dispatch.
    installer::DeferredFailure failure_;
    UniqueFont formFont_;
    UniqueFont buttonFont_;
    UniqueFont labelFont_;
    UniqueWindow window_;
};
