#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "command_line.h"
#include "dravelin_program.h"
#include "main_window.h"

int main(int argc, char** argv) {
    if (const auto answer = installer::AnswerToArguments({argv + 1, argv + argc})) {
        const bool told = std::printf("%s\n", answer->c_str()) >= 0 && std::fflush(stdout) == 0;
        return told ? installer::kExitAnswered : installer::kExitFailure;
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dravelin.png")));
    TForm1 Form1;
    return installer::RunDravelin(Form1);
}
