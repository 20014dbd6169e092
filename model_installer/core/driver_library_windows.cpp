#include <windows.h>

#include <algorithm>

#include "driver_library.h"
#include "installer_error.h"
#include "library_search_windows.h"
#include "module_path_windows.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace installer {

struct DriverLibrary::Loaded {
    platform::UniqueModule module;
};

// The executable's folder is the one the search looks in, so `executableFolder` needs no joining
// here. The current folder is never searched: a library planted in the folder the program was
// started from must not load.
DriverLibrary::DriverLibrary(const std::string& name, const std::string& /*executableFolder*/)
    : loaded_(std::make_unique<Loaded>()) {
    loaded_->module.reset(library_search::LoadNamedLibrary(platform::Wide(name)));
    if (!loaded_->module) {
        throw Error("não foi possível carregar a biblioteca do driver " + name + ": " +
                    library_search::LoadFailureText(::GetLastError()));
    }
}

DriverLibrary::~DriverLibrary() = default;

DbxGetDriverFunc DriverLibrary::EntryPoint(const std::string& name) const {
    const FARPROC symbol = ::GetProcAddress(loaded_->module.get(), name.c_str());
    if (!symbol) throw Error("a biblioteca do driver não tem o ponto de entrada " + name);
    return reinterpret_cast<DbxGetDriverFunc>(reinterpret_cast<void*>(symbol));
}

std::string DriverLibrary::Path() const {
    return platform::Utf8(platform::ModulePath(loaded_->module.get()));
}

// GetModuleHandleW compares a bare name with the file names of the loaded modules, a path with
// their paths.
std::optional<std::string> LoadedLibraryPath(const std::string& name) {
    std::wstring wide = platform::Wide(name);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    const HMODULE module = ::GetModuleHandleW(wide.c_str());
    if (!module) return std::nullopt;
    return platform::Utf8(platform::ModulePath(module));
}

}  // namespace installer
