#include <QApplication>
#include <QIcon>

#include "dravelin_program.h"
#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dravelin.png")));
    TForm1 Form1;
    return installer::RunDravelin(Form1);
}
