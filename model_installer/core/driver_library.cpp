/*
 * Loads a driver library with dlopen and looks up its entry points by name. The library is
 * unloaded with the object, so a function got from EntryPoint must not be called after that.
 */
#include "driver_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include "installer_error.h"

namespace installer {
namespace {

void* Open(const std::string& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

}  // namespace

DriverLibrary::DriverLibrary(const std::string& name, const std::string& executableFolder)
    : handle_(nullptr) {
    // Only a name without a slash is tried beside the executable: "a.so" with folder "/opt/q"
    // gives "/opt/q/a.so".
    const bool bare = name.find('/') == std::string::npos;
    if (bare && !executableFolder.empty()) {
        const std::string beside = executableFolder + "/" + name;
        if (::access(beside.c_str(), F_OK) == 0) handle_ = Open(beside);
    }
    // Reached also when the copy beside the executable exists but does not load.
    if (!handle_) handle_ = Open(name);
    if (!handle_) throw Error("cannot load driver library " + name + ": " + ::dlerror());
}

DriverLibrary::~DriverLibrary() { ::dlclose(handle_); }

DbxGetDriverFunc DriverLibrary::EntryPoint(const std::string& name) const {
    void* symbol = ::dlsym(handle_, name.c_str());
    if (!symbol) throw Error("driver library has no entry point " + name);
    return reinterpret_cast<DbxGetDriverFunc>(symbol);
}

}  // namespace installer
