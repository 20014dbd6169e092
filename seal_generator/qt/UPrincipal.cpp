#include "UPrincipal.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "seal_run.h"

namespace {

void ShowErrorBox(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(seal::ErrorBoxCaption()),
                    QString::fromLocal8Bit(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace

TFrmPrincipal::TFrmPrincipal() {
    setWindowTitle(seal::kWindowCaption);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(seal::kWindowWidth, seal::kWindowHeight);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont font("Segoe UI");
    font.setPixelSize(12);
    setFont(font);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    FormCreate();
}

void TFrmPrincipal::FormCreate() {
    seal::SystemClock clock;
    if (seal::RunAsTheWindowIsMade(SaveDialog, clock, ShowErrorBox)) Terminate();
}

void TFrmPrincipal::Terminate() {
    endRequested_ = true;
    // Queued: the end takes effect when the event loop next looks, not inside the run.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
