#pragma once

#include <filesystem>
#include <string>

// A path as the core takes it: UTF-8 whatever the system's code page (the Windows core decodes
// every path so), and absolute in the platform's own form, since Windows loads a library from
// exactly where a path points only when it is fully qualified and written with backslashes.
inline std::string CorePath(const std::filesystem::path& path) {
    const std::u8string text = std::filesystem::absolute(path).u8string();
    return std::string(text.begin(), text.end());
}
