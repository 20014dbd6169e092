#pragma once

#include "win32_handle.h"

namespace seal {

// A library of the system's own (such as "bcrypt.dll"), loaded from the system folder only: never
// from beside the program, where whoever may write that folder (Downloads, a USB stick) could
// plant one of the same name. No handle, and the system's error, when it cannot load.
platform::UniqueModule LoadSystemLibrary(const wchar_t* name);

// Limits the libraries that anything in the program loads later by bare name to the system
// folder. A Windows lacking the safe search (Windows 7 without update KB2533623) keeps its
// default search, less the current folder.
void LoadLaterLibrariesFromTheSystemOnly();

}  // namespace seal
