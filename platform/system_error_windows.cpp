#include <windows.h>

#include "system_error.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace platform {

std::string SystemErrorText(int code) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const UniqueLocalMemory owned(buffer);
    if (length == 0) return "System error " + std::to_string(code);
    std::wstring_view text(buffer, length);
    // The message ends in a full stop and a line break, which the texts it goes into add as needed.
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.remove_suffix(1);
    return Utf8(text);
}

void ThrowLastError() {
    const auto code = static_cast<int>(::GetLastError());
    throw std::system_error(code, SystemCategory());
}

}  // namespace platform
