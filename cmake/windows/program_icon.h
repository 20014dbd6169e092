#pragma once

// The program's icon: the lowest id, so that Explorer shows it for the file.
#define PROGRAM_ICON 1

#ifndef RC_INVOKED
#include <windows.h>

// The program's icon drawn at the size the system uses for WIDTH and HEIGHT (SM_CXICON and
// SM_CYICON, SM_CXSMICON and SM_CYSMICON). Shared: the system frees it with the program.
inline HICON LoadProgramIcon(int width, int height) {
    return static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(PROGRAM_ICON), IMAGE_ICON,
                     ::GetSystemMetrics(width), ::GetSystemMetrics(height), LR_SHARED));
}
#endif
