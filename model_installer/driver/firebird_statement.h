#pragma once

#include <cstddef>
#include <cstdint>

#include "firebird_client.h"

namespace dbxfb {

// Prepares `sql` in `transaction`, executes it once and frees it. When `rowsAffected` is given it
// receives the rows the statement inserted, updated and deleted. Throws DriverError.
void ExecuteStatement(const FirebirdApi& api, isc_db_handle* database, isc_tr_handle* transaction,
                      const char* sql, int sqlDialect, std::int64_t* rowsAffected);

// Prepares the query `sql` in `transaction`, executes it and reads the first `count` columns of
// its first row into `values` as integers, a NULL as 0. Throws DriverError, also when the query
// gives no row or fewer columns.
void QueryIntegers(const FirebirdApi& api, isc_db_handle* database, isc_tr_handle* transaction,
                   const char* sql, int sqlDialect, std::int64_t* values, std::size_t count);

}  // namespace dbxfb
