#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "wide_text.h"

// The tests' paths as the core takes them: UTF-8, whatever the system's code page.
inline std::string Utf8Path(const std::filesystem::path& path) {
    return platform::Utf8(path.wstring());
}

// Folder names in scripts beyond any single code page.
inline const std::filesystem::path kNonAsciiFolders[] = {L"Rel\u00F3gios \u00C1REA 2",
                                                         L"\u6642\u8A08"};

inline std::set<std::wstring> NamesIn(const std::filesystem::path& folder) {
    std::set<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().wstring());
    }
    return names;
}
