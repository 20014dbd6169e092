#include "UPrincipal.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "seal_error.h"

namespace {

// The error box for an error that left the window's creation.
void ShowErrorBox(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, qApp->applicationName(),
                    QString::fromLocal8Bit(seal::ErrorBoxText(message)), QMessageBox::Ok);
    box.exec();
}

}  // namespace

TFrmPrincipal::TFrmPrincipal() {
    setWindowTitle("Selvor");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(469, 86);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont font("Segoe UI");
    font.setPixelSize(12);
    setFont(font);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    // What leaves the run is reported here, and the window then waits to be closed.
    try {
        FormCreate();
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    }
}

void TFrmPrincipal::FormCreate() {
    seal::SystemClock clock;
    if (seal::RunSeal(SaveDialog, clock) == seal::SealRunResult::kEnded) Terminate();
}

void TFrmPrincipal::Terminate() {
    endRequested_ = true;
    // Queued: the end takes effect when the event loop next looks, not inside the run.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
