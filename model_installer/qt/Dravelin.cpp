/*
 * Starts the program: command-line questions are answered first and end it without a log or a
 * window. Otherwise main starts the run's log, creates the Qt application and the form, and hands
 * both form and log to RunDravelin, whose result is the exit status.
 */
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "command_line_answers.h"
#include "dravelin_program.h"
#include "main_window.h"
#include "qt_fatal_message.h"

namespace {

installer::RunLog* runLog = nullptr;

// No window can be made, so no box can say why: standard error and the run's log do.
[[noreturn]] void EndWithoutWindow(const std::string& reason) {
    const std::string line = installer::NoWindowText(reason) + "\n";
    std::fputs(line.c_str(), stderr);
    std::_Exit(installer::EndWithoutWindow(*runLog, "o Qt", reason));
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status =
            platform::AnswerQuestions({argv + 1, argv + argc}, installer::kCommandLineAnswers)) {
        return *status;
    }
    installer::RunLog log = installer::StartRunLog();
    runLog = &log;
    // Set before QApplication, whose constructor raises a fatal message when no display can be
    // used. EndWithoutWindow reads runLog unchecked, so that is set earlier still.
    EndOnQtFatalMessage(EndWithoutWindow);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dravelin-48.png")));
    TForm1 Form1;
    return installer::RunDravelin(Form1, log);
}
