#pragma once

#include <windows.h>

#include "seal_run.h"

// The save dialog: the system's own, asking nothing when the file exists and adding no extension,
// centred on the desktop. It has no owner: Selvor's window is made only when it is to be shown, and
// an unowned dialog has a taskbar button of its own to be found by.
class Win32SaveDialog final : public seal::SaveDialog {
  public:
    std::optional<std::string> Execute(const std::string& initialName) override;
};
