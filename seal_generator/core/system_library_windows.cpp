#include "system_library_windows.h"

#include <string>

namespace seal {
namespace {

HMODULE Kernel32() { return ::GetModuleHandleW(L"kernel32.dll"); }

// Windows 7 and Server 2008 R2 know the LOAD_LIBRARY_SEARCH_* flags only with update KB2533623,
// which also brings AddDllDirectory: its presence is the documented test. Without the flags,
// LoadLibraryExW refuses them.
bool HasSafeLibrarySearch() { return ::GetProcAddress(Kernel32(), "AddDllDirectory") != nullptr; }

}  // namespace

platform::UniqueModule LoadSystemLibrary(const wchar_t* name) {
    if (HasSafeLibrarySearch())
        return platform::UniqueModule(
            ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // A full path is loaded from there alone; the altered search looks for the library's own
    // imports beside it, in the system folder, first.
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return platform::UniqueModule();
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return platform::UniqueModule(
        ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

void LoadLaterLibrariesFromTheSystemOnly() {
    using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
    const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesCall>(
        reinterpret_cast<void*>(::GetProcAddress(Kernel32(), "SetDefaultDllDirectories")));
    if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) ::SetDllDirectoryW(L"");
}

}  // namespace seal
