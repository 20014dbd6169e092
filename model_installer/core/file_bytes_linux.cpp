/*
 * Reads a file through one reused 64 KiB block, so the view given to `take` holds only during that
 * call.
 */
#include <cerrno>
#include <vector>

#include "file_bytes.h"
#include "read_only_file_linux.h"

namespace installer {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

}  // namespace

FileRead ReadInBlocks(const std::string& path, const std::function<bool(std::string_view)>& take) {
    platform::ReadOnlyFile file(path);
    if (!file.IsOpen()) {
        // ENOTDIR means that something on the path is not a folder.
        return errno == ENOENT || errno == ENOTDIR ? FileRead::kNotFound : FileRead::kFailed;
    }
    std::vector<char> block(kBlockSize);
    for (;;) {
        const ssize_t n = file.Read(block.data(), block.size());
        if (n < 0) return FileRead::kFailed;
        // A stop asked for by `take` also counts as kRead.
        if (n == 0 || !take({block.data(), static_cast<std::size_t>(n)})) return FileRead::kRead;
    }
}

}  // namespace installer
