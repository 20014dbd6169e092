#pragma once

#include <string>

// Qt aborts the program on a fatal message, such as when there is no display to connect to,
// leaving the user no word of why. This hands the reason to `end` instead, which must end the
// program: the platform's warnings that came before (qt.qpa.*, which say why the display would not
// connect), then the fatal message. Every other message goes on to the handler that was there.
void EndOnQtFatalMessage(void (*end)(const std::string& reason));
