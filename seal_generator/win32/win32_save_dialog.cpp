#include "win32_save_dialog.h"

#include <windows.h>
#include <commdlg.h>

#include "wide_text.h"

namespace {

// Room for the longest path the dialog may return.
constexpr DWORD kPathRoom = 32768;

std::wstring CurrentFolder() {
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    folder.resize(::GetCurrentDirectoryW(size, folder.data()));
    return folder;
}

}  // namespace

std::optional<std::string> Win32SaveDialog::Execute(const std::string& initialName) {
    std::wstring file = seal::Wide(initialName);
    file.resize(kPathRoom, L'\0');
    // The folder of the request, not the one a dialog used last.
    const std::wstring folder = CurrentFolder();

    // Name and pattern, each ended by a null, and one more null after the last pair.
    const std::wstring filter = seal::Wide(seal::kSaveFilterName) + L'\0' +
                                seal::Wide(seal::kSaveFilterPattern) + L'\0';

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kPathRoom;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!::GetSaveFileNameW(&dialog)) return std::nullopt;
    file.resize(file.find(L'\0'));
    return seal::Utf8(file);
}
