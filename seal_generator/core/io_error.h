#pragma once

#include "seal_error.h"

namespace seal {

// Codes the user sees for file failures; technicians know them from the product's other tools.
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoInvalidFilename = 3;
inline constexpr int kIoTooManyOpenFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoDiskFull = 101;

// The error for a failed file step. The errno values the codes above stand for carry their code
// and its text ("File access denied", "Disk full", ...); any other carries the errno and the
// system's own text for it, so that no system error reads as one of the codes.
Error IoError(int err);

// The operating system's own text for an errno value.
std::string SystemErrorText(int err);

}  // namespace seal
