// The system's save dialog set up as Selvor.exe sets it up, and nothing else: no request read, no
// digest, no file written, no window of its own.
#include <windows.h>
#include <commdlg.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t file[32768] = L"DataHora 01-01-2026 00h00_E_0000.bin";
    wchar_t folder[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = L"BIN\0*.BIN\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = 32768;
    dialog.lpstrInitialDir = folder;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    ::GetSaveFileNameW(&dialog);
    return 0;
}
