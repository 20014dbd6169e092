#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <chrono>
#include <optional>

#include "dravelin_program.h"
#include "failure_report.h"
#include "sql_query.h"

// Dravelin's window layer on Qt: the boxes, and a window with a grayed button that says the
// package is being installed, and the bar the run advances. About a second after it appears, its
// timer starts the run, once.
class TForm1 final : public QWidget, public installer::DravelinWindowLayer {
  public:
    TForm1();

    std::optional<installer::TSQLQuery> SQLQuery1;
    QPushButton SpeedButton1;
    QPlainTextEdit Memo1;
    QProgressBar ProgressBar1;
    QLabel Label1;
    QTimer Timer1;

    void SetTitle(const std::string& title) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void MakeWindow(installer::TDM& DM) override;
    void ShowWindow() override;
    std::optional<int> RunEventLoop() override;
    void Beep() override;
    void RequestEnd(int exitStatus) override;

  private:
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

    QTranslator translator_;
    std::optional<QMessageBox> outcomeBox_;
    installer::TDM* dm_ = nullptr;
    bool endRequested_ = false;
    // No exception may cross Qt's event loop: the timer's handler keeps it and ends the loop.
    installer::DeferredFailure failure_;
};
