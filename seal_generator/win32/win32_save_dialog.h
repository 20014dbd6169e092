#pragma once

#include "seal_run.h"

// The save dialog: the system's own, asking nothing when the file exists and adding no extension.
class Win32SaveDialog final : public seal::SaveDialog {
  public:
    std::optional<std::string> Execute(const std::string& initialName) override;
};
