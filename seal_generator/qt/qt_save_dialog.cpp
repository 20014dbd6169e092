#include "qt_save_dialog.h"

std::optional<std::string> QtSaveDialog::Execute(const std::string& initialName) {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter("BIN (*.BIN)");
    // The folder of the request, not the one a dialog used last.
    dialog.setDirectory(QDir::currentPath());
    dialog.selectFile(QString::fromLocal8Bit(initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}
