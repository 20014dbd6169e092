#pragma once

#include <string>

#include "atomic_file.h"

namespace seal {

// Selvor.bin's failures: the I/O error with its user's code and text. A write that stored
// nothing found the disk full.
Error ScratchFileFailure(WriteStep step, int err, const std::string& path);

// The seal file's failures: "Cannot create file "<full path>". <reason>" when it could not be
// opened, "Stream write error[: <reason>]" when writing it failed.
Error SealFileFailure(WriteStep step, int err, const std::string& path);

}  // namespace seal
