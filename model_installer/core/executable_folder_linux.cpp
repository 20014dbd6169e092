/*
 * Gets the executable's folder and file name from the /proc/self/exe link, whatever the current
 * folder is; read_symlink throws when it fails.
 */
#include <filesystem>

#include "executable_folder.h"

namespace installer {

std::string ExecutableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

std::string ExecutableFileName() {
    return std::filesystem::read_symlink("/proc/self/exe").filename().string();
}

std::string PathInFolder(const std::string& folder, std::string_view name) {
    return folder + '/' + std::string(name);
}

}  // namespace installer
