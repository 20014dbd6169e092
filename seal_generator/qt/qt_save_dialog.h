#pragma once

#include <QFileDialog>

#include "seal_run.h"

// The save dialog: Qt's own, not the desktop's, so that on every desktop it asks nothing when
// the file exists, adds no extension and matches *.BIN in any letter case; owned by `owner`
// (Selvor's window) so that it opens over it and stays in front of it.
class QtSaveDialog final : public seal::SaveDialog {
  public:
    explicit QtSaveDialog(QWidget* owner) : owner_(owner) {}

    std::optional<std::string> Execute(const std::string& initialName) override;

  private:
    QWidget* owner_;
};
