#pragma once

#include <cstdint>

#include "firebird_client.h"

namespace dbxfb {

// Prepares `sql` in `transaction`, executes it once and frees it. When `rowsAffected` is given it
// receives the rows the statement inserted, updated and deleted. Throws DriverError.
void ExecuteStatement(const FirebirdApi& api, isc_db_handle* database, isc_tr_handle* transaction,
                      const char* sql, int sqlDialect, std::int64_t* rowsAffected);

}  // namespace dbxfb
