#pragma once

#include <string>
#include <vector>

#include "firebird_client.h"

namespace dbxfb {

// Attaches `database` to `target`; throws DriverError when Firebird refuses. What the client does
// to the program beyond that at its first attach is undone here, per platform.
void AttachDatabase(const FirebirdApi& api, const std::string& target,
                    const std::vector<char>& parameters, isc_db_handle* database);

}  // namespace dbxfb
