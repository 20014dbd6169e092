#include "qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

void QtUserInterface::Beep() { QApplication::beep(); }

namespace {

void Box(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, QApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
}

}  // namespace

void QtUserInterface::ShowMessage(const std::string& text) { Box(QMessageBox::NoIcon, text); }

void QtUserInterface::ShowError(const std::string& text) { Box(QMessageBox::Critical, text); }

void QtUserInterface::RequestEnd(int exitStatus) {
    endRequested_ = true;
    // Queued: the event loop may not run yet, and the code now running must finish first.
    QTimer::singleShot(0, qApp, [exitStatus] { QCoreApplication::exit(exitStatus); });
}
