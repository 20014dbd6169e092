#pragma once

#include <functional>
#include <string>

namespace seal {

// Called with each block of a file's bytes, in order; returns false when it wants no more.
using BlockConsumer = std::function<bool(const char* begin, const char* end)>;

// Reads the file at `path` from its start in large blocks, handing each to `consume`, until the
// file ends or `consume` has had enough. False when the file cannot be opened for reading, is no
// plain file, or a read fails; what `consume` was handed before a failure stays its own.
bool ReadFileInBlocks(const std::string& path, const BlockConsumer& consume);

}  // namespace seal
