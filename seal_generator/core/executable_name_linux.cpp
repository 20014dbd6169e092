/*
 * Takes the last component of the /proc/self/exe link's target; a failed read gives an empty name,
 * not an exception.
 */
#include <filesystem>
#include <system_error>

#include "executable_name.h"

namespace seal {

std::string ExecutableName() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
}

}  // namespace seal
