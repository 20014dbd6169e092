#include "qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

void QtUserInterface::Beep() { QApplication::beep(); }

void QtUserInterface::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

void QtUserInterface::RequestEnd(int exitStatus) {
    endRequested_ = true;
    // Queued: the event loop may not run yet, and the code now running must finish first.
    QTimer::singleShot(0, qApp, [exitStatus] { QCoreApplication::exit(exitStatus); });
}
