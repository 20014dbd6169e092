#pragma once

#include "seal_error.h"

namespace seal {

// Codes the user sees for file failures; technicians know them from the product's other tools.
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoInvalidFilename = 3;
inline constexpr int kIoTooManyOpenFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoDiskFull = 101;

// Maps the system's error code (errno on Linux, GetLastError() on Windows) onto the code shown to
// the user; codes without a mapping pass through.
int IoCodeFromSystemError(int err);

// "File access denied", "Disk full", ..., or "I/O error %d" for a code without a text.
std::string IoErrorMessage(int code);

// The error for a failed file step: the system's code mapped to a user's code, whose text is the
// message.
Error IoError(int err);

// The operating system's own text for one of its error codes.
std::string SystemErrorText(int err);

}  // namespace seal
