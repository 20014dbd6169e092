// Qt's save dialog set up as Selvor sets it up, and nothing else: the application object, Qt's
// translations for the dialog's buttons, a hidden owner and the dialog; no request read, no
// digest, no file written, no icon.
// Built with WITH_SEAL_PARTS (bare_seal_dialog_qt), it also does what no Selvor can go without,
// between the translator and the dialog as Selvor does: the digest of as many bytes as a request
// can carry, from the same OpenSSL, and their durable write to the scratch file. Still no request
// read or decoded, no main window and no icon.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include "qt_save_dialog.h"

#ifdef WITH_SEAL_PARTS
#include <string>

#include "hex.h"
#include "seal.h"
#endif

int main(int argc, char** argv) {
    const QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QLocale::system(), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
    }
#ifdef WITH_SEAL_PARTS
    const std::string payload(seal::kPayloadCapacity, 'Z');
    seal::WriteScratchFile(seal::kScratchFileName, payload + seal::Sha256Digest(payload));
#endif
    QWidget owner;
    QtSaveDialog(&owner).Execute("DataHora 01-01-2026 00h00_E_0000.bin");
    return 0;
}
