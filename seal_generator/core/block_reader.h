#pragma once

#include <functional>
#include <string>

namespace seal {

// Called with each block of a file's bytes, in order; returns false when it wants no more.
using BlockConsumer = std::function<bool(const char* begin, const char* end)>;

enum class BlockRead {
    kRead,     // the file was read, unchanged while it was
    kFailed,   // the file cannot be opened for reading, is no plain file, or a read failed; or
               // another program had it open for writing, or opened it so while it was read
    kChanged,  // another program changed the file while it was read: the blocks may mix versions
};

// Reads the file at `path` from its start in large blocks, handing each to `consume`, until the
// file ends or `consume` has had enough. What `consume` was handed before a failure or a change
// stays its own.
BlockRead ReadFileInBlocks(const std::string& path, const BlockConsumer& consume);

}  // namespace seal
