#pragma once

#include <QFileDialog>

#include "seal_run.h"

// The save dialog: Qt's own, not the desktop's, so that on every desktop it asks nothing when
// the file exists, adds no extension and matches *.BIN in any letter case.
class QtSaveDialog final : public seal::SaveDialog {
  public:
    std::optional<std::string> Execute(const std::string& initialName) override;
};
