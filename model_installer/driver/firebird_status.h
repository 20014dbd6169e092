#pragma once

#include <string>
#include <utility>

#include "driver_error.h"
#include "firebird_client.h"

namespace dbxfb {

// Every message of a failed call's status vector, joined with "; " and quoted as Firebird's own:
// o Firebird disse: "...".
std::string StatusText(const FirebirdApi& api, const ISC_STATUS* status);

inline bool Failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

// The boundary's status for a failed call: DBX_CONFLICT when another transaction's hold on a row
// or change to it was met, DBX_ERROR for anything else. Firebird reports the lock wait running out
// as the conflict it waited on.
DbxStatus FailureStatus(const ISC_STATUS* status);

// Makes a client call that reports through a status vector, which it gets as its first argument;
// throws DriverError with the vector's text when the call fails.
template <typename Function, typename... Args>
void Call(const FirebirdApi& api, Function function, Args&&... args) {
    ISC_STATUS_ARRAY status{};
    function(status, std::forward<Args>(args)...);
    if (Failed(status)) throw DriverError(FailureStatus(status), StatusText(api, status));
}

}  // namespace dbxfb
