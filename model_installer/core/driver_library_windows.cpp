#include <windows.h>

#include "driver_library.h"
#include "installer_error.h"
#include "last_error.h"
#include "library_search_windows.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace installer {

struct DriverLibrary::Loaded {
    UniqueModule module;
};

// The executable's folder is the one the search looks in, so `executableFolder` needs no joining
// here. The current folder is never searched: a library planted in the folder the program was
// started from must not load.
DriverLibrary::DriverLibrary(const std::string& name, const std::string& /*executableFolder*/)
    : loaded_(std::make_unique<Loaded>()) {
    loaded_->module.reset(library_search::LoadNamedLibrary(Wide(name)));
    if (!loaded_->module) ThrowLastError("loading the driver library " + name);
}

DriverLibrary::~DriverLibrary() = default;

DbxGetDriverFunc DriverLibrary::EntryPoint(const std::string& name) const {
    const FARPROC symbol = ::GetProcAddress(loaded_->module.get(), name.c_str());
    if (!symbol) throw Error("driver library has no entry point " + name);
    return reinterpret_cast<DbxGetDriverFunc>(reinterpret_cast<void*>(symbol));
}

}  // namespace installer
