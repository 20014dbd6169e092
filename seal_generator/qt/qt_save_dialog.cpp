#include "qt_save_dialog.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace {

// The folder of the request, not the one a dialog used last. Qt holds a path as text, and a
// folder whose name is no UTF-8 text cannot be named to it; the system's own name for the current
// folder, whatever bytes its name holds, stands in.
QString CurrentFolder() {
    const std::unique_ptr<char, decltype(&std::free)> bytes(::getcwd(nullptr, 0), &std::free);
    const QString path = QDir::currentPath();
    if (bytes && QFile::encodeName(path) == bytes.get()) return path;
    return QStringLiteral("/proc/self/cwd");
}

}  // namespace

std::optional<std::string> QtSaveDialog::Execute(const std::string& initialName) {
    QFileDialog dialog(owner_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(
        QStringLiteral("%1 (%2)").arg(seal::kSaveFilterName, seal::kSaveFilterPattern));
    dialog.setDirectory(CurrentFolder());
    dialog.selectFile(QString::fromLocal8Bit(initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}
