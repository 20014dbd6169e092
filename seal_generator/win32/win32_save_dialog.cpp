#include <windows.h>

#include "win32_save_dialog.h"

#include <commdlg.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <string_view>

#include "io_error.h"
#include "program_window.h"
#include "system_error.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace {

using Microsoft::WRL::ComPtr;
using UniqueComText = platform::UniqueAny<PWSTR, &::CoTaskMemFree>;

// Room for the longest path the old dialog may return.
constexpr DWORD kPathRoom = 32768;

std::wstring CurrentFolder() {
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    folder.resize(::GetCurrentDirectoryW(size, folder.data()));
    return folder;
}

void Check(HRESULT result) {
    if (FAILED(result)) throw seal::Error(platform::SystemErrorText(result), result);
}

// What the save needs from the item dialog while it is open: it centres the dialog on the desktop,
// where Selvor's window stands when it is shown, as the dialog first shows a folder, which is
// before it is first drawn (left to itself, the dialog opens where the system puts new windows, the
// screen's corner under Wine); and it keeps the name as the user typed it, since some dialogs add
// the filter's extension to the result though no default extension was set (Wine's). Placement is
// no reason to fail the dialog, so its failures are ignored. The object lives on the stack for the
// whole of Show and is unadvised before it goes, so it counts no references. COM interfaces
// declare no destructor: nothing is ever deleted through one, which the compiler cannot know.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class DialogEvents final : public IFileDialogEvents {
  public:
    const std::wstring& TypedName() const { return typedName_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IFileDialogEvents) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IFileDialogEvents*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog* dialog) override {
        ComPtr<IOleWindow> window;
        HWND handle = nullptr;
        RECT frame{};
        if (!placed_ && SUCCEEDED(dialog->QueryInterface(IID_PPV_ARGS(&window))) &&
            SUCCEEDED(window->GetWindow(&handle)) && ::GetWindowRect(handle, &frame)) {
            const POINT place =
                platform::CentredOnDesktop({frame.right - frame.left, frame.bottom - frame.top});
            ::SetWindowPos(handle, nullptr, place.x, place.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            placed_ = true;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog* dialog) override {
        PWSTR name = nullptr;
        const HRESULT read = dialog->GetFileName(&name);
        const UniqueComText owned(name);
        if (FAILED(read)) return read;
        typedName_ = name;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*,
                                               FDE_SHAREVIOLATION_RESPONSE*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*,
                                          FDE_OVERWRITE_RESPONSE*) override {
        return E_NOTIMPL;
    }

  private:
    bool placed_ = false;
    std::wstring typedName_;
};
#pragma GCC diagnostic pop

// The chosen path with its last part as the user typed it: the folder is the dialog's to resolve,
// the name is the user's. Quotes around the typed text, which the dialogs take as "this name
// exactly", are not part of it.
std::wstring WithTypedName(const std::wstring& chosen, std::wstring_view typed) {
    if (typed.size() >= 2 && typed.front() == L'"' && typed.back() == L'"') {
        typed = typed.substr(1, typed.size() - 2);
    }
    const std::size_t nameStart = typed.find_last_of(L"\\/");
    const std::wstring_view name = nameStart == typed.npos ? typed : typed.substr(nameStart + 1);
    const std::size_t folderEnd = chosen.find_last_of(L'\\');
    if (name.empty() || folderEnd == std::wstring::npos) return chosen;
    return chosen.substr(0, folderEnd + 1).append(name);
}

// The item dialog, where the system has one. It is told the folder outright: given only as a
// starting point, Windows would open where a dialog of this program saved last instead.
std::optional<std::string> ExecuteItemDialog(IFileSaveDialog& dialog,
                                             const std::string& initialName) {
    const std::wstring filterName = platform::Wide(seal::kSaveFilterName);
    const std::wstring filterPattern = platform::Wide(seal::kSaveFilterPattern);
    const COMDLG_FILTERSPEC filter{filterName.c_str(), filterPattern.c_str()};
    Check(dialog.SetFileTypes(1, &filter));
    Check(dialog.SetFileTypeIndex(1));

    // No question when the file exists, no check that it or its folder exists, read-only files
    // returned so that their refusal is the save's own; no extension is ever added, since no
    // default extension is set and the typed name need not match the filter.
    FILEOPENDIALOGOPTIONS options = 0;
    Check(dialog.GetOptions(&options));
    options &= ~(FOS_OVERWRITEPROMPT | FOS_STRICTFILETYPES | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST |
                 FOS_NOREADONLYRETURN);
    options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR;
    Check(dialog.SetOptions(options));

    ComPtr<IShellItem> folder;
    Check(::SHCreateItemFromParsingName(CurrentFolder().c_str(), nullptr, IID_PPV_ARGS(&folder)));
    Check(dialog.SetFolder(folder.Get()));
    Check(dialog.SetFileName(platform::Wide(initialName).c_str()));

    DialogEvents events;
    DWORD cookie = 0;
    Check(dialog.Advise(&events, &cookie));
    const HRESULT shown = dialog.Show(nullptr);
    Check(dialog.Unadvise(cookie));
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::nullopt;
    Check(shown);
    ComPtr<IShellItem> chosen;
    Check(dialog.GetResult(&chosen));
    PWSTR path = nullptr;
    const HRESULT named = chosen->GetDisplayName(SIGDN_FILESYSPATH, &path);
    const UniqueComText owned(path);
    Check(named);
    return platform::Utf8(WithTypedName(path, events.TypedName()));
}

// The old dialog, for a system without the item dialog (before Vista), which still opens in the
// folder it is given.
std::optional<std::string> ExecuteOldDialog(const std::string& initialName) {
    std::wstring file = platform::Wide(initialName);
    file.resize(kPathRoom, L'\0');
    const std::wstring folder = CurrentFolder();

    // Name and pattern, each ended by a null, and one more null after the last pair.
    const std::wstring filter = platform::Wide(seal::kSaveFilterName) + L'\0' +
                                platform::Wide(seal::kSaveFilterPattern) + L'\0';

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
    return platform::Utf8(file);
}

}  // namespace

std::optional<std::string> Win32SaveDialog::Execute(const std::string& initialName) {
    ComPtr<IFileSaveDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&dialog)))) {
        return ExecuteOldDialog(initialName);
    }
    return ExecuteItemDialog(*dialog.Get(), initialName);
}
