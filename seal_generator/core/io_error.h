#pragma once

#include "seal_error.h"

namespace seal {

// Codes the user sees for file failures; technicians know them from the product's other tools.
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoInvalidFilename = 3;
inline constexpr int kIoTooManyOpenFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoDiskFull = 101;

// The user's code that the system's error code (errno on Linux, GetLastError() on Windows)
// stands for, or 0 when it stands for none of them.
int UserCodeFor(int err);

// The error the user knows by one of the codes above, with its text ("Disk full", ...).
Error UserIoError(int code);

// The error for a failed file step. The system's codes that the user's codes stand for carry
// the user's code and its text ("File access denied", "Disk full", ...); any other carries the
// system's code and its own text for it, so that no system error reads as one of the codes.
Error IoError(int err);

}  // namespace seal
