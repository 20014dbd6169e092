#include "win32_user_interface.h"

#include <windows.h>

#include "wide_text.h"

void Win32UserInterface::Beep() { ::MessageBeep(MB_OK); }

void Win32UserInterface::ShowMessage(const std::string& text) {
    ::MessageBoxW(nullptr, installer::Wide(text).c_str(), installer::Wide(title_).c_str(),
                  MB_OK | MB_TASKMODAL);
}

void Win32UserInterface::RequestEnd(int exitStatus) {
    endRequested_ = true;
    // Queued: the message loop may not run yet, and the code now running must finish first.
    ::PostQuitMessage(exitStatus);
}
