/*
 * Finds the running executable's folder through the /proc/self/exe link.
 */
#include "executable_folder.h"

#include <filesystem>

namespace installer {

std::string ExecutableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

}  // namespace installer
