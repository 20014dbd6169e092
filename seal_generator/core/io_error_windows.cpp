#include <windows.h>

#include "io_error.h"
#include "win32_handle.h"
#include "wide_text.h"

namespace seal {

// The system's codes for the files' commonest failures are the user's codes themselves; only a
// full disk has numbers of its own.
int UserCodeFor(int err) {
    switch (err) {
        case ERROR_FILE_NOT_FOUND:
            return kIoFileNotFound;
        case ERROR_PATH_NOT_FOUND:
            return kIoInvalidFilename;
        case ERROR_TOO_MANY_OPEN_FILES:
            return kIoTooManyOpenFiles;
        case ERROR_ACCESS_DENIED:
            return kIoAccessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return kIoDiskFull;
        default:
            return 0;
    }
}

std::string SystemErrorText(int err) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(err), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const UniqueLocalMemory owned(buffer);
    if (length == 0) return "System error " + std::to_string(err);
    std::wstring_view text(buffer, length);
    // The message ends in a full stop and a line break, which the texts it goes into add as needed.
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.remove_suffix(1);
    return Utf8(text);
}

}  // namespace seal
