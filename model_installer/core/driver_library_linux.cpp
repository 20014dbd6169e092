#include <dlfcn.h>
#include <unistd.h>

#include "driver_library.h"
#include "installer_error.h"

namespace installer {
namespace {

void* Open(const std::string& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

}  // namespace

struct DriverLibrary::Loaded {
    explicit Loaded(void* library) : handle(library) {}
    ~Loaded() { ::dlclose(handle); }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    void* handle;
};

DriverLibrary::DriverLibrary(const std::string& name, const std::string& executableFolder) {
    void* handle = nullptr;
    const bool bare = name.find('/') == std::string::npos;
    if (bare && !executableFolder.empty()) {
        const std::string beside = executableFolder + "/" + name;
        if (::access(beside.c_str(), F_OK) == 0) handle = Open(beside);
    }
    if (!handle) handle = Open(name);
    if (!handle) throw Error("cannot load driver library " + name + ": " + ::dlerror());
    loaded_ = std::make_unique<Loaded>(handle);
}

DriverLibrary::~DriverLibrary() = default;

DbxGetDriverFunc DriverLibrary::EntryPoint(const std::string& name) const {
    void* symbol = ::dlsym(loaded_->handle, name.c_str());
    if (!symbol) throw Error("driver library has no entry point " + name);
    return reinterpret_cast<DbxGetDriverFunc>(symbol);
}

}  // namespace installer
