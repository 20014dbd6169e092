#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "connection_settings.h"

namespace dbxfb {

// The name to attach to: the database as given when it already names its server, otherwise the
// database on the settings' host and port (or the local file when no host is set).
std::string AttachTarget(const ConnectionSettings& settings, std::string_view database);

// The database parameter buffer for attaching. Empty user names and passwords are left out, so
// that the client falls back on its own defaults. Throws DriverError (DBX_BAD_ARGUMENT) for a
// text too long for the buffer.
// The connection time-out goes only to a server that `target` names.
std::vector<char> AttachParameters(const ConnectionSettings& settings, std::string_view target,
                                   std::string_view user, std::string_view password);

// The transaction parameter buffer for the settings' isolation and lock wait, which is bounded
// by the lock time-out.
std::vector<char> TransactionParameters(const ConnectionSettings& settings);

}  // namespace dbxfb
