/*
 * Prefixes a relative path with the current folder, without resolving "..", links or repeated
 * slashes.
 */
#include <stdlib.h>
#include <unistd.h>

#include <memory>

#include "full_path.h"

namespace seal {

std::string FullPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    // With a null buffer getcwd allocates the result itself, hence the free deleter.
    std::unique_ptr<char, decltype(&::free)> cwd(::getcwd(nullptr, 0), &::free);
    return cwd ? std::string(cwd.get()) + "/" + path : path;
}

}  // namespace seal
