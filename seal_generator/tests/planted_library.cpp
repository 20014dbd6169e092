// Stands for a library planted beside Selvor.exe under the name of one the system provides: once
// loaded, it leaves a file in the current folder for the test to find.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ::CloseHandle(::CreateFileW(L"planted-library-ran", GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    return TRUE;
}
