#pragma once

#include <ibase.h>

#include <memory>
#include <string>

namespace dbxfb {

// The entry points of the Firebird client library the driver calls.
struct FirebirdApi {
    decltype(&::isc_attach_database) attach_database;
    decltype(&::isc_detach_database) detach_database;
    decltype(&::isc_start_transaction) start_transaction;
    decltype(&::isc_commit_transaction) commit_transaction;
    decltype(&::isc_commit_retaining) commit_retaining;
    decltype(&::isc_rollback_transaction) rollback_transaction;
    decltype(&::isc_dsql_allocate_statement) dsql_allocate_statement;
    decltype(&::isc_dsql_prepare) dsql_prepare;
    decltype(&::isc_dsql_execute) dsql_execute;
    decltype(&::isc_dsql_sql_info) dsql_sql_info;
    decltype(&::isc_dsql_fetch) dsql_fetch;
    decltype(&::isc_dsql_free_statement) dsql_free_statement;
    decltype(&::fb_interpret) interpret;
    decltype(&::isc_portable_integer) portable_integer;
};

// The client library, opened at run time by the name the driver is given rather than linked, so
// that the settings decide which client build is used.
class FirebirdClient {
  public:
    // Throws DriverError when the library or one of the entry points is missing.
    explicit FirebirdClient(const std::string& libraryName);

    const FirebirdApi& api() const { return api_; }

  private:
    struct Closer {
        void operator()(void* library) const;
    };

    std::unique_ptr<void, Closer> library_;
    FirebirdApi api_;
};

}  // namespace dbxfb
