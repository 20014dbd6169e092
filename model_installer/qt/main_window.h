#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "data_module.h"
#include "failure_report.h"
#include "model_registration.h"
#include "sql_query.h"

// Dravelin's window: a grayed button that says the package is being installed, and the bar the
// run advances. About a second after it appears, its timer starts the run, once.
class TForm1 final : public QWidget, private installer::RegistrationView {
  public:
    TForm1(installer::TDM& DM, installer::UserInterface& user);
    // Throws, once the event loop has ended, what the timer's handler threw.
    void RethrowFailure() { failure_.Rethrow(); }

    installer::TSQLQuery SQLQuery1;
    QPushButton SpeedButton1;
    QPlainTextEdit Memo1;
    QProgressBar ProgressBar1;
    QLabel Label1;
    QTimer Timer1;

  private:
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
    // No exception may cross Qt's event loop: the timer's handler keeps it and ends the loop.
    installer::DeferredFailure failure_;
};
