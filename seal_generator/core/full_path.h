#pragma once

#include <string>

namespace seal {

// `path` made absolute against the current folder, as messages name a file.
std::string FullPath(const std::string& path);

}  // namespace seal
