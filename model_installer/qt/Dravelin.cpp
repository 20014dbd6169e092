#include <QApplication>

#include "dravelin_program.h"
#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm1 Form1;
    return installer::RunDravelin(Form1);
}
