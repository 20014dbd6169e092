#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace installer {

// Hands the file to `take` block by block, byte for byte, until it ends or `take` returns false;
// memory stays at one block, however large the file. False when the file cannot be opened or a
// read fails.
bool ReadInBlocks(const std::string& path, const std::function<bool(std::string_view)>& take);

bool FileExists(const std::string& path);

}  // namespace installer
