#pragma once

#include <string>

namespace installer {

// Appends the whole file to `bytes`, byte for byte; false when it cannot be opened or read to the
// end.
bool ReadWholeFile(const std::string& path, std::string& bytes);

bool FileExists(const std::string& path);

}  // namespace installer
