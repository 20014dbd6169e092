/*
 * Shows a blocking, ownerless message box, with text and caption converted to wide strings.
 */
#include <windows.h>

#include "error_box.h"

#include "seal_run.h"
#include "wide_text.h"

void ShowErrorBox(const std::string& text) {
    ::MessageBoxW(nullptr, platform::Wide(text).c_str(),
                  platform::Wide(seal::ErrorBoxCaption()).c_str(), MB_OK | MB_ICONERROR);
}
