#include "firebird_client.h"

#include <dlfcn.h>

#include "driver_error.h"

namespace dbxfb {
namespace {

std::string LoaderError() {
    const char* text = ::dlerror();
    return text ? text : "unknown loader error";
}

template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function) throw DriverError(DBX_ERROR, "client library lacks " + std::string(name));
}

}  // namespace

void FirebirdClient::Closer::operator()(void* library) const { ::dlclose(library); }

// RTLD_NODELETE: the client keeps threads and exit handlers of its own, which must not outlive
// its code when the last driver lets go of it.
FirebirdClient::FirebirdClient(const std::string& libraryName)
    : library_(::dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)), api_{} {
    if (!library_) throw DriverError(DBX_ERROR, LoaderError());
    void* library = library_.get();
    Resolve(library, "isc_attach_database", api_.attach_database);
    Resolve(library, "isc_detach_database", api_.detach_database);
    Resolve(library, "isc_start_transaction", api_.start_transaction);
    Resolve(library, "isc_commit_transaction", api_.commit_transaction);
    Resolve(library, "isc_commit_retaining", api_.commit_retaining);
    Resolve(library, "isc_rollback_transaction", api_.rollback_transaction);
    Resolve(library, "isc_dsql_allocate_statement", api_.dsql_allocate_statement);
    Resolve(library, "isc_dsql_prepare", api_.dsql_prepare);
    Resolve(library, "isc_dsql_execute", api_.dsql_execute);
    Resolve(library, "isc_dsql_sql_info", api_.dsql_sql_info);
    Resolve(library, "isc_dsql_fetch", api_.dsql_fetch);
    Resolve(library, "isc_dsql_free_statement", api_.dsql_free_statement);
    Resolve(library, "fb_interpret", api_.interpret);
    Resolve(library, "isc_portable_integer", api_.portable_integer);
}

}  // namespace dbxfb
