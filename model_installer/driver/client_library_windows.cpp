#include <windows.h>

#include "client_library.h"
#include "driver_error.h"
#include "library_search_windows.h"
#include "wide_text.h"

namespace dbxfb {
// Dravelin hands over the client it found by its full path, which loads from there with the
// companion libraries that lie beside it; a bare name is looked for beside the program and in the
// system folder, never in the current folder.
void* OpenClientLibrary(const std::string& name) {
    HMODULE library = library_search::LoadNamedLibrary(platform::Wide(name));
    if (!library) {
        throw DriverError(DBX_ERROR, "não foi possível carregar " + name + ": " +
                                         library_search::LoadFailureText(::GetLastError()));
    }
    return library;
}

void* FindEntryPoint(void* library, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseClientLibrary(void* library) { ::FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace dbxfb
