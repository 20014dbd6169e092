#include "qt_fatal_message.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <string_view>

namespace {

// Enough for the few warnings a failed start gives; a run that somehow gives more keeps the first.
constexpr std::size_t kWarningsKept = 2000;

void (*endProgram)(const std::string&) = nullptr;
QtMessageHandler previousHandler = nullptr;
std::string platformWarnings;  // "qt.qpa.xcb: could not connect to display :99; "

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        endProgram(platformWarnings + message.toStdString());
        std::abort();  // `end` returned, which it must not: Qt's own way out
    }
    const std::string_view category = context.category ? context.category : "";
    if ((type == QtWarningMsg || type == QtCriticalMsg) && category.starts_with("qt.qpa") &&
        platformWarnings.size() < kWarningsKept) {
        platformWarnings += std::string(category) + ": " + message.toStdString() + "; ";
    }
    previousHandler(type, context, message);
}

}  // namespace

void EndOnQtFatalMessage(void (*end)(const std::string& reason)) {
    endProgram = end;
    previousHandler = qInstallMessageHandler(Handle);
}
