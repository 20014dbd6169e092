#include "connection_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "dbx_driver.h"
#include "driver_error.h"

namespace dbxfb {
namespace {

[[noreturn]] void Refuse(std::string_view what, std::string_view value) {
    throw DriverError(DBX_BAD_ARGUMENT,
                      "'" + std::string(value) + "' is not a valid " + std::string(what));
}

bool Boolean(std::string_view what, std::string_view value) {
    if (value == "1") return true;
    if (value == "0") return false;
    Refuse(what, value);
}

int Integer(std::string_view what, std::string_view value, int lowest, int highest) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
        number < lowest || number > highest) {
        Refuse(what, value);
    }
    return number;
}

// Firebird takes a port number or a service name; anything else would break the attach string.
std::string Port(std::string_view value) {
    const bool valid = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!valid) Refuse("server port", value);
    return std::string(value);
}

// Firebird has no dirty read: its lowest isolation already never shows uncommitted rows, so a
// dirty read asked for is served as read committed.
Isolation IsolationLevel(std::string_view value) {
    if (value == "readcommitted" || value == "dirtyread") return Isolation::kReadCommitted;
    if (value == "repeatableread") return Isolation::kRepeatableRead;
    Refuse("transaction isolation", value);
}

}  // namespace

void ConnectionSettings::Set(std::int32_t option, const char* text) {
    if (!text) throw DriverError(DBX_BAD_ARGUMENT, "option value is missing");
    const std::string_view value(text);
    switch (option) {
        case DBX_OPTION_HOST_NAME:
            host = value;
            break;
        case DBX_OPTION_SERVER_PORT:
            port = Port(value);
            break;
        case DBX_OPTION_ROLE_NAME:
            role = value;
            break;
        case DBX_OPTION_SERVER_CHARSET:
            charset = value;
            break;
        case DBX_OPTION_SQL_DIALECT:
            // Dialect 2 only serves a client moving a database between the two others; the
            // product's databases are in 1 or 3.
            if (const int dialect = Integer("SQL dialect", value, 1, 3); dialect != 2) {
                sqlDialect = dialect;
            } else {
                Refuse("SQL dialect", value);
            }
            break;
        case DBX_OPTION_CONNECTION_TIMEOUT:
            connectTimeoutSeconds = Integer("connection timeout", value, 0, INT32_MAX);
            break;
        case DBX_OPTION_LOCK_TIMEOUT:
            // Firebird keeps the lock time-out in 16 bits.
            lockTimeoutSeconds = Integer("lock timeout", value, 1, 32767);
            break;
        case DBX_OPTION_WAIT_ON_LOCKS:
            waitOnLocks = Boolean("wait-on-locks flag", value);
            break;
        case DBX_OPTION_COMMIT_RETAIN:
            commitRetain = Boolean("commit-retain flag", value);
            break;
        case DBX_OPTION_TRANS_ISOLATION:
            isolation = IsolationLevel(value);
            break;
        // Accepted so that one settings file serves every driver, but nothing in Firebird answers
        // them: statements outside a transaction commit on their own anyway (AUTO_COMMIT), calls
        // always block (BLOCKING_MODE), the Linux server has no trusted authentication
        // (OS_AUTHENTICATION), one transaction is open at a time (MULTIPLE_TRANSACTION), no rows
        // or blobs are read back (TRIM_CHAR, BLOB_SIZE), and Firebird has no schemas
        // (SCHEMA_NAME) and no free-form connection text (CUSTOM_STRING).
        case DBX_OPTION_AUTO_COMMIT:
        case DBX_OPTION_BLOCKING_MODE:
        case DBX_OPTION_OS_AUTHENTICATION:
        case DBX_OPTION_MULTIPLE_TRANSACTION:
        case DBX_OPTION_TRIM_CHAR:
        case DBX_OPTION_CUSTOM_STRING:
        case DBX_OPTION_BLOB_SIZE:
        case DBX_OPTION_SCHEMA_NAME:
            break;
        default:
            throw DriverError(DBX_NOT_SUPPORTED, "unknown option " + std::to_string(option));
    }
}

}  // namespace dbxfb
