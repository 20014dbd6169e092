/*
 * Loads the client library and fills a table with its functions, looked up by name at run time.
 * One missing function makes the constructor throw, so a FirebirdClient that exists has every
 * function resolved here.
 */
#include "firebird_client.h"

#include "client_library.h"
#include "driver_error.h"

namespace dbxfb {
namespace {

// The table member's type decides the cast, so each name must stand beside the member with its
// signature: the compiler cannot check the pairing.
template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(FindEntryPoint(library, name));
    if (!function)
        throw DriverError(DBX_ERROR, "a biblioteca cliente não tem a função " + std::string(name));
}

}  // namespace

void FirebirdClient::Closer::operator()(void* library) const { CloseClientLibrary(library); }

// library_ is already built when a Resolve throws, so the library is closed although the
// destructor does not run.
FirebirdClient::FirebirdClient(const std::string& libraryName)
    : library_(OpenClientLibrary(libraryName)), api_{} {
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
