#pragma once

namespace installer {

// Dravelin's exit statuses, so that an installer or a script can tell how the run went.
inline constexpr int kExitComplete = 0;
inline constexpr int kExitIncomplete = 1;
inline constexpr int kExitDatabaseNotFound = 2;
// The program itself failed (a window that cannot be made, say); an error box said what.
inline constexpr int kExitFailure = 3;

}  // namespace installer
