/*
 * Starts the program: command-line questions are answered first, then Qt is set up, the main
 * window built and the event loop run. A failure that leaves no window to report in goes to stderr
 * through EndWithoutWindow.
 */
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "UPrincipal.h"
#include "command_line_answers.h"
#include "default_title.h"
#include "qt_fatal_message.h"
#include "seal_run.h"
#include "write_signals.h"

namespace {

[[noreturn]] void EndWithoutWindow(const std::string& reason) {
    const std::string line = seal::NoWindowText(reason) + "\n";
    std::fputs(line.c_str(), stderr);
    // Ends at once without running destructors or atexit handlers, since this can be called from
    // within Qt's own fatal message.
    std::_Exit(seal::kExitNoWindow);
}

}  // namespace

int main(int argc, char** argv) {
    seal::IgnoreWriteSignals();
    if (const auto status =
            platform::AnswerQuestions({argv + 1, argv + argc}, seal::kCommandLineAnswers)) {
        return *status;
    }
    // Set before QApplication is constructed, because Qt raises a fatal message there when it
    // finds no usable platform plugin.
    EndOnQtFatalMessage(EndWithoutWindow);
    try {
        QApplication app(argc, argv);
        app.setApplicationName(QString::fromStdString(platform::DefaultTitle()));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/selvor-48.png")));

        // The dialog's buttons in the user's language, where Qt's translations are installed.
        QTranslator translator;
        if (translator.load(QLocale::system(), "qtbase", "_",
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            app.installTranslator(&translator);
        }

        // Declared after app and translator, so it is destroyed before them.
        TFrmPrincipal FrmPrincipal;
        if (!FrmPrincipal.EndRequested()) FrmPrincipal.show();
        app.exec();
    } catch (const std::exception& e) {
        // The run's own errors are shown in its window; this one left before it could be.
        EndWithoutWindow(e.what());
    }
    return 0;
}
