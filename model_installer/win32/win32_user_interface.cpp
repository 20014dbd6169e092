#include "win32_user_interface.h"

#include <windows.h>

#include "wide_text.h"

void Win32UserInterface::Beep() { ::MessageBeep(MB_OK); }

namespace {

void Box(const std::string& text, const std::string& title, UINT icon) {
    ::MessageBoxW(nullptr, installer::Wide(text).c_str(), installer::Wide(title).c_str(),
                  MB_OK | MB_TASKMODAL | icon);
}

}  // namespace

void Win32UserInterface::ShowMessage(const std::string& text) { Box(text, title_, 0); }

void Win32UserInterface::ShowError(const std::string& text) {
    Box(text, title_, MB_ICONERROR);
}

void Win32UserInterface::RequestEnd(int exitStatus) {
    endRequested_ = true;
    // Queued: the message loop may not run yet, and the code now running must finish first.
    ::PostQuitMessage(exitStatus);
}
