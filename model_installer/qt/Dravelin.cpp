#include <QApplication>
#include <QIcon>

#include "command_line_answers.h"
#include "dravelin_program.h"
#include "main_window.h"

int main(int argc, char** argv) {
    if (const auto status =
            platform::AnswerQuestions({argv + 1, argv + argc}, installer::kCommandLineAnswers)) {
        return *status;
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dravelin.png")));
    TForm1 Form1;
    return installer::RunDravelin(Form1);
}
