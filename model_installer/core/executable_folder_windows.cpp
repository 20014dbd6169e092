/*
 * Cuts the program's path at its last separator, of either kind, into folder and file name.
 */
#include <windows.h>

#include "executable_folder.h"
#include "library_search_windows.h"
#include "wide_text.h"

namespace installer {

std::string ExecutableFolder() {
    const std::wstring path = library_search::ProgramPath();
    return Utf8(path.substr(0, path.find_last_of(L"\\/")));
}

std::string ExecutableFileName() {
    const std::wstring path = library_search::ProgramPath();
    // With no separator, npos + 1 wraps to 0 and the whole path is kept.
    return Utf8(path.substr(path.find_last_of(L"\\/") + 1));
}

std::string PathInFolder(const std::string& folder, std::string_view name) {
    return folder + '\\' + std::string(name);
}

}  // namespace installer
