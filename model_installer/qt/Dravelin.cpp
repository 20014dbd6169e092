#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include "data_module.h"
#include "executable_folder.h"
#include "failure_report.h"
#include "main_window.h"
#include "qt_user_interface.h"
#include "single_instance.h"
#include "text.h"

namespace {

int Run(QApplication& app, QtUserInterface& user) {
    installer::SingleInstance lock("OneCopyMutex");
    if (lock.TryAcquire() == installer::SingleInstance::Result::kHeldByAnotherCopy) {
        // Only the notice: no title, no database, no window, no process ended.
        QMessageBox box(
            QMessageBox::NoIcon,
            QString::fromStdString(installer::DefaultTitle(installer::ExecutableFileName())),
            "   ***ATENÇÃO***   Dudev Quilvane já está em Execução !!!", QMessageBox::Ok);
        box.exec();
        return 0;
    }

    QTranslator translator;
    if (translator.load(QLocale::system(), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&translator);
    }
    app.setApplicationName("Atualiza Dudev Quilvane");

    installer::TDM DM(installer::ExecutableFolder(), user);
    TForm1 Form1(DM, user);
    Form1.show();
    const int status = app.exec();
    Form1.RethrowFailure();
    // Closed by the user before the run: no model was replaced.
    return user.EndRequested() ? status : installer::kExitIncomplete;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtUserInterface user;
    return installer::RunReportingFailures([&] { return Run(app, user); },
                                           [&](const std::string& text) { user.ShowError(text); });
}
