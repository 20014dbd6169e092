/*
 * Splits paths at their last separator.
 */
#include "executable_path.h"

namespace platform {

std::string ExecutableFolder() {
    const std::string path = ExecutablePath();
    return path.substr(0, path.find_last_of(kPathSeparators));
}

std::string_view FileNameOf(std::string_view path) {
    // Without a separator npos + 1 wraps to 0, keeping the whole path.
    return path.substr(path.find_last_of(kPathSeparators) + 1);
}

}  // namespace platform
