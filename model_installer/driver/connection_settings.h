#pragma once

#include <cstdint>
#include <string>

namespace dbxfb {

enum class Isolation { kReadCommitted, kRepeatableRead };

// What the connection's options ask of Firebird, as set before connecting (or, for the
// transaction settings, before the next transaction starts).
struct ConnectionSettings {
    std::string host;
    std::string port;
    std::string role;
    std::string charset;
    int sqlDialect = 3;
    int connectTimeoutSeconds = 0;  // 0: the client's own wait
    bool waitOnLocks = true;
    bool commitRetain = false;
    Isolation isolation = Isolation::kReadCommitted;

    // Takes one option as the connection passes it. Throws DriverError: DBX_BAD_ARGUMENT for a
    // value the option cannot take, DBX_NOT_SUPPORTED for an option this driver does not know.
    void Set(std::int32_t option, const char* value);
};

}  // namespace dbxfb
