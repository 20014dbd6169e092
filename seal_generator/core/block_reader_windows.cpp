#include <windows.h>

#include <memory>

#include "block_reader.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace seal {
namespace {

constexpr DWORD kBlockSize = 1 << 20;

}  // namespace

BlockRead ReadFileInBlocks(const std::string& path, const BlockConsumer& consume) {
    // Others may read the file meanwhile but not write it: a file another program holds open for
    // writing cannot be opened, and is read as one that is not there; nor can it change.
    const platform::UniqueFile file(::CreateFileW(platform::Wide(path).c_str(), GENERIC_READ,
                                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    // Only a file on a disk comes to an end; a device or a pipe may never.
    if (!file || ::GetFileType(file.get()) != FILE_TYPE_DISK) return BlockRead::kFailed;
    // Left unfilled: a short file touches only the pages its bytes land in.
    const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), block.get(), kBlockSize, &n, nullptr))
            return BlockRead::kFailed;
        if (n == 0 || !consume(block.get(), block.get() + n)) return BlockRead::kRead;
    }
}

}  // namespace seal
