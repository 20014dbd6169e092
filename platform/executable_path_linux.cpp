/*
 * Builds and finds paths on Linux, where /proc/self/exe links to the running executable.
 */
#include <filesystem>

#include "executable_path.h"
#include "system_error.h"

namespace platform {

const char kPathSeparators[] = "/";

std::string PathInFolder(const std::string& folder, std::string_view name) {
    return folder + '/' + std::string(name);
}

std::string ExecutablePath() {
    std::error_code error;
    // Given an error_code, read_symlink does not throw its own filesystem_error, whose text says
    // more.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::system_error(error.value(), SystemCategory());
    return path.string();
}

}  // namespace platform
