/*
 * Reads a file through one reused 64 KiB block, handing each piece to `take`, whose view holds
 * only during that call.
 */
#include <windows.h>

#include <vector>

#include "file_bytes.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace installer {
namespace {

constexpr DWORD kBlockSize = 1 << 16;

}  // namespace

FileRead ReadInBlocks(const std::string& path, const std::function<bool(std::string_view)>& take) {
    // Others may go on reading and writing: a settings file being edited reads as it stands.
    const platform::UniqueFile file(
        ::CreateFileW(platform::Wide(path).c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // Taken before any other system call can replace the code CreateFileW left.
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::kNotFound
                                                                              : FileRead::kFailed;
    }
    std::vector<char> block(kBlockSize);
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), block.data(), kBlockSize, &n, nullptr)) {
            return FileRead::kFailed;
        }
        // At the end of the file ReadFile succeeds with n at 0, so an empty file gives kRead
        // without a call of `take`.
        if (n == 0 || !take({block.data(), n})) return FileRead::kRead;
    }
}

}  // namespace installer
