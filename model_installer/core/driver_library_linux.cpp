/*
 * Loads a driver library, finds its entry points and tells which file a library came from, all
 * through the dynamic loader. The constructor hands the dlopen handle to Loaded, whose destructor
 * closes it; EntryPoint and Path work on that same handle. LoadedLibraryPath needs no handle, as
 * it walks the libraries the process has loaded.
 */
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <string_view>

#include "driver_library.h"
#include "installer_error.h"
#include "their_words.h"

namespace installer {
namespace {

// RTLD_NOW resolves every function at load, so a missing one fails here and not at its first call.
void* Open(const std::string& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

std::string_view FileNamePart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Owns one dlopen reference; a copy would close it twice.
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
    if (!handle) {
        throw Error("não foi possível carregar a biblioteca do driver " + name + ": " +
                    their_words::Quoted("o sistema", ::dlerror()));
    }
    loaded_ = std::make_unique<Loaded>(handle);
}

// Defaulted here, where Loaded is complete, as unique_ptr needs to delete it.
DriverLibrary::~DriverLibrary() = default;

DbxGetDriverFunc DriverLibrary::EntryPoint(const std::string& name) const {
    void* symbol = ::dlsym(loaded_->handle, name.c_str());
    if (!symbol) throw Error("a biblioteca do driver não tem o ponto de entrada " + name);
    return reinterpret_cast<DbxGetDriverFunc>(symbol);
}

std::string DriverLibrary::Path() const {
    link_map* map = nullptr;
    if (::dlinfo(loaded_->handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return {};
    return map->l_name;
}

std::optional<std::string> LoadedLibraryPath(const std::string& name) {
    struct Search {
        std::string_view fileName;
        std::optional<std::string> found;
    } search{FileNamePart(name), std::nullopt};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& wanted = *static_cast<Search*>(data);
            // Returning 0 goes on to the next library, 1 ends the walk. File names must match
            // whole: "liba.so" does not find "/usr/lib/liba.so.2".
            if (!info->dlpi_name || FileNamePart(info->dlpi_name) != wanted.fileName) return 0;
            wanted.found = info->dlpi_name;
            return 1;
        },
        &search);
    return search.found;
}

}  // namespace installer
