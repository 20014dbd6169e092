#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace installer {

// How a read of a whole file went.
enum class FileRead {
    kRead,
    kNotFound,  // no file of that name, or no folder on its path
    kFailed,    // there, but it could not be opened or read (a folder, no permission, ...)
};

// Hands the file to `take` block by block, byte for byte, until it ends or `take` returns false;
// memory stays at one block, however large the file.
FileRead ReadInBlocks(const std::string& path, const std::function<bool(std::string_view)>& take);

}  // namespace installer
