#include <dlfcn.h>

#include "client_library.h"
#include "driver_error.h"
#include "their_words.h"

namespace dbxfb {

// RTLD_NODELETE: the client keeps threads and exit handlers of its own, which must not outlive
// its code when the last driver lets go of it.
void* OpenClientLibrary(const std::string& name) {
    void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        const char* text = ::dlerror();
        throw DriverError(DBX_ERROR, "não foi possível carregar " + name + ": " +
                                         (text ? their_words::Quoted("o sistema", text)
                                               : "erro desconhecido do carregador"));
    }
    return library;
}

void* FindEntryPoint(void* library, const char* name) { return ::dlsym(library, name); }

void CloseClientLibrary(void* library) { ::dlclose(library); }

}  // namespace dbxfb
