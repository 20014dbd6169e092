#pragma once

#include <windows.h>

#include "seal_run.h"

// The save dialog: the system's own, asking nothing when the file exists and adding no extension,
// owned by `owner` (Selvor's window) so that it opens over it and stays in front of it.
class Win32SaveDialog final : public seal::SaveDialog {
  public:
    explicit Win32SaveDialog(HWND owner) : owner_(owner) {}

    std::optional<std::string> Execute(const std::string& initialName) override;

  private:
    HWND owner_;
};
