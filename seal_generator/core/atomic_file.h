#pragma once

#include <string>
#include <string_view>

#include "seal_error.h"

namespace seal {

// The step of a file write that failed, for callers whose messages differ by step.
enum class WriteStep { kCreate, kWrite, kClose };

// Stands for the failure of a write that stored nothing and reported no error; the system's own
// codes are all positive, and 0 is what a failed call may leave when it set none.
inline constexpr int kNothingStored = -1;

// Builds the error to throw for a failed step. `err` is the system's error (errno on Linux,
// GetLastError() on Windows), read right after the call that failed, or kNothingStored.
using WriteFailure = Error (*)(WriteStep step, int err, const std::string& path);

// Replaces the file at `path` with `bytes` so that the file is never seen torn: the bytes go to a
// new file in the same folder, reach the disk, and are renamed over the target, which keeps its
// permission bits, set-id and sticky bits dropped, and on Linux its owner and group (on Windows
// its attributes, access list and creation time). A target a plain write could not write is
// refused the same way; a link (on Windows also a junction) is never followed. On failure the
// target is as it was and the temporary file is removed. A run killed midway may leave its
// temporary file (".selvor-" and six letters or digits on Linux, "~sl" and seven hexadecimal
// digits on Windows); a later save in the same folder removes such a plain file once it is an
// hour old, and nothing else. Three targets are written in place instead: a device or a FIFO,
// which cannot be replaced, a file the writer may write in a folder that takes no new entry from
// the writer (on Windows also a file the writer may not remove), and on Linux a file whose owner
// and group the writer may not give a new file (another user's, in a folder a group shares).
void WriteFileAtomically(const std::string& path, std::string_view bytes, WriteFailure failure);

}  // namespace seal
