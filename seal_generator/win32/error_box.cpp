#include "error_box.h"

#include <windows.h>

#include "seal_run.h"
#include "wide_text.h"

void ShowErrorBox(const std::string& text) {
    ::MessageBoxW(nullptr, seal::Wide(text).c_str(), seal::Wide(seal::ErrorBoxCaption()).c_str(),
                  MB_OK | MB_ICONERROR);
}
