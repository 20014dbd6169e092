#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "UPrincipal.h"
#include "executable_name.h"
#include "seal_run.h"
#include "write_signals.h"

int main(int argc, char** argv) {
    seal::IgnoreWriteSignals();
    QApplication app(argc, argv);
    app.setApplicationName(QString::fromStdString(seal::DefaultTitle(seal::ExecutableName())));

    // The dialog's buttons in the user's language, where Qt's translations are installed.
    QTranslator translator;
    if (translator.load(QLocale::system(), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&translator);
    }

    TFrmPrincipal FrmPrincipal;
    if (!FrmPrincipal.EndRequested()) FrmPrincipal.show();
    app.exec();
    return 0;
}
