// The least Qt program that shows the box Dravelin's run ends with, and nothing else: the window
// half of the floor that bench/dravelin_floor.sh holds Dravelin against. Run by hand; not a test.
#include <QApplication>
#include <QMessageBox>

#include "model_registration.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMessageBox box(QMessageBox::Information, installer::kOutcomeCaption,
                    QString::fromUtf8(installer::kUpdateCompleteBox), QMessageBox::Ok);
    box.exec();
    return 0;
}
