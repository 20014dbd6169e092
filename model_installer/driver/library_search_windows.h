#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "module_path_windows.h"
#include "their_words.h"
#include "wide_text.h"
#include "win32_handle.h"

// Where Dravelin and its driver look for the libraries the settings name: shared by both, so that
// the driver and the client it loads follow one rule.
namespace library_search {

// Why a library did not load, in the system's words: 'o sistema disse: "%1 is not a valid Win32
// application." (erro 193)' for `code`, taken from GetLastError at once.
inline std::string LoadFailureText(DWORD code) {
    std::string text = "erro " + std::to_string(code) + " do sistema";
    wchar_t* message = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    const platform::UniqueLocalMemory owned(message);
    if (length > 0) {
        std::wstring_view wide(message, length);
        while (!wide.empty() &&
               (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' '))
            wide.remove_suffix(1);
        text = their_words::Quoted("o sistema", platform::Utf8(wide)) + " (erro " +
               std::to_string(code) + ")";
    }
    return text;
}

// Windows 7 and Server 2008 R2 know the LOAD_LIBRARY_SEARCH_* flags only with update KB2533623,
// which also brings AddDllDirectory: its presence is the documented test. Without the flags,
// LoadLibraryExW refuses them.
inline bool HasSafeSearch() {
    return ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
}

// Whether `name` holds no folder ("fbclient.dll"), and so is to be looked for rather than loaded
// from where it points.
inline bool IsBareName(std::wstring_view name) { return name.find_first_of(L"\\/:") == name.npos; }

// Whether `path` (backslashes only) names the same file whatever the current folder and drive:
// "C:\..." or "\\server\share\...".
inline bool IsFullPath(std::wstring_view path) {
    return path.starts_with(L"\\\\") || (path.size() > 2 && path[1] == L':' && path[2] == L'\\');
}

// Loads a library named in the settings. A bare name is looked for beside the program and in the
// system folder; a full path loads from there, its folder first for the library's own imports (a
// client's companion libraries lie beside it). Never the current folder, never PATH. `safeSearch`
// false goes the way of a Windows without the safe search flags. A null handle and the system's
// error when it will not load.
inline HMODULE LoadNamedLibrary(std::wstring name, bool safeSearch = HasSafeSearch()) {
    // The folder of a library named by its path is searched only when the path has backslashes.
    std::replace(name.begin(), name.end(), L'/', L'\\');
    // The altered search needs no safe search flags, and so serves every Windows alike; the
    // current folder is left out of it at the program's start (LimitLaterSearches).
    const auto loadFullPath = [](const std::wstring& path) {
        return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    };
    if (!IsBareName(name)) {
        if (IsFullPath(name)) return loadFullPath(name);
        // A relative path is refused: the folder it points to is the current one's.
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (safeSearch) {
        return ::LoadLibraryExW(name.c_str(), nullptr,
                                LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    // Without the flags, only a full path keeps the current folder and PATH out.
    const std::wstring program = platform::ModulePath(nullptr);
    if (HMODULE beside = loadFullPath(program.substr(0, program.find_last_of(L'\\') + 1) + name))
        return beside;
    if (::GetLastError() != ERROR_MOD_NOT_FOUND) return nullptr;
    wchar_t system[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return loadFullPath(std::wstring(system, length) + L"\\" + name);
}

// At the program's start: what anything in it loads later by bare name comes from beside the
// program, the system folder or a folder added for the purpose. Where the safe search is missing,
// the current folder at least is left out.
inline void LimitLaterSearches() {
    using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
    const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesCall>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) ::SetDllDirectoryW(L"");
}

}  // namespace library_search
