#include "main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <chrono>
#include <thread>

namespace {

QFont FontOf(const char* family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A box with one OK button, captioned with the application's title.
void Box(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, QApplication::applicationName(), Text(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace

TForm1::TForm1() : SpeedButton1(this), Memo1(this), ProgressBar1(this), Label1(this) {
    // The boxes' buttons in the system's language.
    if (translator_.load(QLocale::system(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator_);
    }
}

void TForm1::SetTitle(const std::string& title) { QApplication::setApplicationName(Text(title)); }

void TForm1::ShowMessage(const std::string& text) { Box(QMessageBox::NoIcon, text); }

void TForm1::ShowError(const std::string& text) { Box(QMessageBox::Critical, text); }

void TForm1::MakeWindow(installer::TDM& DM) {
    dm_ = &DM;
    SQLQuery1.emplace(DM.SQLConnection1);
    setWindowTitle(installer::kWindowCaption);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(installer::kWindowClientWidth, installer::kWindowClientHeight);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFont(FontOf("MS Sans Serif", 11));

    SpeedButton1.setGeometry(14, 8, 355, 40);
    SpeedButton1.setText(installer::kInstallingCaption);
    SpeedButton1.setFlat(true);
    SpeedButton1.setEnabled(false);
    SpeedButton1.setFont(FontOf("Arial", 15, true));
    SpeedButton1.setStyleSheet("color: gray");
    connect(&SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    ProgressBar1.setGeometry(14, 48, 355, 17);
    ProgressBar1.setTextVisible(false);
    ProgressBar1.hide();

    // Below the client area: the run writes its status here, where no one sees it.
    Label1.setGeometry(14, 239, 355, 16);
    Label1.setText(".");
    Label1.setFont(FontOf("Tahoma", 11, true));
    Label1.setStyleSheet("color: teal");

    Memo1.setGeometry(13, 96, 359, 140);
    Memo1.hide();
    Memo1.setReadOnly(true);
    Memo1.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1.setFont(FontOf("MS Sans Serif", 11));
    Memo1.setStyleSheet("color: gray");

    Timer1.setInterval(installer::kRunDelayMilliseconds);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (!failure_.Run([this] { Timer1Timer(); })) {
            QCoreApplication::exit(installer::kExitFailure);
        }
    });
    Timer1.start();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    Label1.clear();
}

void TForm1::ShowWindow() { show(); }

std::optional<int> TForm1::RunEventLoop() {
    const int status = QApplication::exec();
    failure_.Rethrow();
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
    ProgressBar1.setValue(0);
    ProgressBar1.setRange(0, steps);
    ProgressBar1.show();
}

void TForm1::AdvanceProgress() { ProgressBar1.setValue(ProgressBar1.value() + 1); }

void TForm1::AddLogLine(const std::string& line) { Memo1.appendPlainText(Text(line)); }

void TForm1::Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TForm1::ShowOutcome(Outcome outcome, const std::string& text) {
    const bool complete = outcome == Outcome::kComplete;
    QMessageBox box(complete ? QMessageBox::Information : QMessageBox::Critical,
                    installer::kOutcomeCaption, Text(text), QMessageBox::Ok, this);
    box.exec();
}
