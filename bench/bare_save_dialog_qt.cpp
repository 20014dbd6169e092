// Qt's save dialog set up as Selvor sets it up, and nothing else: the application object, Qt's
// translations for the dialog's buttons, a hidden owner and the dialog; no request read, no
// digest, no file written, no icon.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include "qt_save_dialog.h"

int main(int argc, char** argv) {
    const QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QLocale::system(), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
    }
    QWidget owner;
    QtSaveDialog(&owner).Execute("DataHora 01-01-2026 00h00_E_0000.bin");
    return 0;
}
