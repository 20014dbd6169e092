/*
 * Gives the installer its Qt window and the message boxes, progress and log output that go with
 * it. MakeWindow must come before the event loop, since it creates the query, lays out the
 * controls and starts the timer. When the timer fires, it stops itself and calls RegisterModels,
 * which gets the form as well as the query and the connection. A failure of that timed run ends
 * the loop and is rethrown from RunEventLoop.
 */
#include "main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <chrono>
#include <thread>

#include "form1_layout.h"
#include "layout_widgets.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A box with one OK button, captioned with the application's title.
void Box(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, QApplication::applicationName(), Text(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace

// The controls are members as well as children of the window. Members are destroyed before the
// base class, so they have left its child list by the time Qt deletes the children that remain.
TForm1::TForm1() : SpeedButton1(this), Memo1(this), ProgressBar1(this), Label1(this) {
    // The boxes' buttons in the system's language.
    if (translator_.load(QLocale::system(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator_);
    }
}

// Box takes its caption from the application name, so a title set here shows only in boxes made
// afterwards.
void TForm1::SetTitle(const std::string& title) { QApplication::setApplicationName(Text(title)); }

void TForm1::ShowMessage(const std::string& text) { Box(QMessageBox::NoIcon, text); }

void TForm1::ShowError(const std::string& text) { Box(QMessageBox::Critical, text); }

void TForm1::MakeWindow(installer::TDM& DM) {
    // Only the address is kept, so DM must outlive any run that a click or the timer starts.
    dm_ = &DM;
    SQLQuery1.emplace(DM.SQLConnection1);
    const installer::Form1Layout& layout = installer::kForm1Layout;
    platform::ApplyWindowLayout(*this, layout.Form1);

    platform::ApplyChildLayout(SpeedButton1, layout.SpeedButton1);
    SpeedButton1.setText(layout.SpeedButton1.caption);
    SpeedButton1.setFlat(true);
    connect(&SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    platform::ApplyChildLayout(ProgressBar1, layout.ProgressBar1);
    ProgressBar1.setTextVisible(false);

    platform::ApplyChildLayout(Label1, layout.Label1);
    Label1.setText(layout.Label1.caption);

    platform::ApplyChildLayout(Memo1, layout.Memo1);
    Memo1.setPlainText(layout.Memo1.caption);
    Memo1.setReadOnly(layout.Memo1.readOnly);
    Memo1.setVerticalScrollBarPolicy(layout.Memo1.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAsNeeded);

    // Precise: Qt lets a coarse timer of a second fire as much as 50 ms early or late.
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(installer::kRunDelayMilliseconds);
    // Qt does not support exceptions passing through its event loop, so the failure is kept in
    // failure_ and the loop is told to exit.
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (!failure_.Run([this] { Timer1Timer(); })) {
            QCoreApplication::exit(installer::kExitFailure);
        }
    });
    Timer1.start();
    Label1.clear();
}

void TForm1::ShowWindow() { show(); }

std::optional<int> TForm1::RunEventLoop() {
    const int status = QApplication::exec();
    failure_.Rethrow();
    // Without a RequestEnd the loop ended for another reason, such as the user closing the last
    // window, and there is no status to report.
    if (!endRequested_) return std::nullopt;
    return status;
}

void TForm1::Beep() { QApplication::beep(); }

void TForm1::RequestEnd(int exitStatus) {
    endRequested_ = true;
    // Queued: the event loop may not run yet, and the code now running must finish first.
    QTimer::singleShot(0, qApp, [exitStatus] { QCoreApplication::exit(exitStatus); });
}

void TForm1::Timer1Timer() {
    // A QTimer repeats until stopped. Left running, it could fire again from ServePendingEvents
    // and start a second run inside the first.
    Timer1.stop();
    // A disabled Qt button ignores click(), so the click's action is called directly.
    SpeedButton1Click();
}

void TForm1::SpeedButton1Click() {
    installer::RegisterModels(*SQLQuery1, dm_->SQLConnection1, *this);
}

void TForm1::SetStatus(const std::string& text) { Label1.setText(Text(text)); }

void TForm1::ServePendingEvents() { QApplication::processEvents(); }

void TForm1::StartProgress(int steps) {
    // With 0 steps Qt shows a busy indicator instead of a share done.
    ProgressBar1.setValue(0);
    ProgressBar1.setRange(0, steps);
    ProgressBar1.show();
}

// Qt ignores a value outside the range: with 10 steps, an eleventh call leaves the bar at 10.
void TForm1::AdvanceProgress() { ProgressBar1.setValue(ProgressBar1.value() + 1); }

void TForm1::AddLogLine(const std::string& line) { Memo1.appendPlainText(Text(line)); }

// The wait counts from `from`, not from the call: with 500 ms asked for and 200 already spent, it
// sleeps 300, and not at all once the time has passed. No events are served meanwhile.
void TForm1::Pause(int milliseconds, std::chrono::steady_clock::time_point from) {
    std::this_thread::sleep_until(from + std::chrono::milliseconds(milliseconds));
}

// Builds the box without showing it, and replaces one prepared earlier. ShowOutcome needs this
// call first, as it uses the box unchecked.
void TForm1::PrepareOutcome(Outcome outcome, const std::string& text) {
    outcomeBox_.emplace(
        outcome == Outcome::kComplete ? QMessageBox::Information : QMessageBox::Critical,
        installer::kOutcomeCaption, Text(text), QMessageBox::Ok, this);
}

void TForm1::ShowOutcome() { outcomeBox_->exec(); }
