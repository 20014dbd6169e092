#pragma once

#include <cstdint>
#include <string>

namespace dbxfb {

enum class Isolation { kReadCommitted, kRepeatableRead };

// What the connection's options ask of Firebird, as set before connecting (or, for the
// transaction settings, before the next transaction starts). The caller has checked the values:
// they are taken as given.
struct ConnectionSettings {
    std::string host;
    std::string port;
    std::string role;
    std::string charset;
    int sqlDialect = 3;
    // A server that never answers would otherwise hold the program for the client's own three
    // minutes; 0 leaves it to the client.
    int connectTimeoutSeconds = 15;
    bool waitOnLocks = true;
    // A row held by another user fails its statement after this long instead of freezing the
    // program for as long as the row is held.
    int lockTimeoutSeconds = 30;
    bool commitRetain = false;
    Isolation isolation = Isolation::kReadCommitted;

    // Take one option as the connection passes it. Throw DriverError: DBX_NOT_SUPPORTED for an
    // option this driver does not know or that is of the other kind, DBX_BAD_ARGUMENT for a
    // missing text.
    void SetText(std::int32_t option, const char* value);
    void SetNumber(std::int32_t option, std::int32_t value);
};

}  // namespace dbxfb
