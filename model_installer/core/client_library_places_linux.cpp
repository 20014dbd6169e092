#include <dlfcn.h>
#include <link.h>

#include "client_library_search.h"
#include "their_words.h"

namespace installer {

bool IsBareLibraryName(std::string_view name) { return name.find('/') == std::string_view::npos; }

// The system's loader first, with its cache and LD_LIBRARY_PATH; then where Firebird's own
// installers put the client, which the loader does not know of.
std::vector<ClientPlace> ClientLibraryPlaces(const std::string& name,
                                             const std::string& /*executableFolder*/) {
    return {{"pelo carregador do sistema", name},
            {"na pasta do Firebird instalado", "/opt/firebird/lib/" + name}};
}

// Only the loader can tell where it finds a name, and whether the file loads: it is asked to load
// it, as the driver will. RTLD_NODELETE, as the driver opens its client: the client keeps threads
// and exit handlers of its own, and stays once loaded.
ClientCandidate LookAtClientLibrary(const std::string& file) {
    void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        const char* said = ::dlerror();
        return {ClientCandidate::Fit::kNone,
                file,
                "não carrega; " + (said ? their_words::Quoted("o sistema", said)
                                        : std::string("o carregador não disse por quê")),
                {}};
    }
    link_map* map = nullptr;
    const bool told = ::dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name;
    ClientCandidate found{ClientCandidate::Fit::kFits, told ? map->l_name : file, {}, {}};
    ::dlclose(library);
    return found;
}

}  // namespace installer
