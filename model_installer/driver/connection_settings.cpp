#include "connection_settings.h"

#include "dbx_driver.h"
#include "driver_error.h"

namespace dbxfb {
namespace {

[[noreturn]] void Unknown(std::int32_t option, const char* kind) {
    throw DriverError(DBX_NOT_SUPPORTED,
                      "a opção " + std::to_string(option) + " não é uma opção " + kind);
}

}  // namespace

void ConnectionSettings::SetText(std::int32_t option, const char* value) {
    if (!value) throw DriverError(DBX_BAD_ARGUMENT, "falta o valor da opção");
    switch (option) {
        case DBX_OPTION_HOST_NAME:
            host = value;
            break;
        case DBX_OPTION_SERVER_PORT:
            port = value;
            break;
        case DBX_OPTION_ROLE_NAME:
            role = value;
            break;
        case DBX_OPTION_SERVER_CHARSET:
            charset = value;
            break;
        // Accepted so that one settings file serves every driver: Firebird has no schemas and no
        // free-form connection text.
        case DBX_OPTION_SCHEMA_NAME:
        case DBX_OPTION_CUSTOM_STRING:
            break;
        default:
            Unknown(option, "de texto");
    }
}

void ConnectionSettings::SetNumber(std::int32_t option, std::int32_t value) {
    switch (option) {
        case DBX_OPTION_SQL_DIALECT:
            sqlDialect = value;
            break;
        case DBX_OPTION_CONNECTION_TIMEOUT:
            connectTimeoutSeconds = value;
            break;
        case DBX_OPTION_LOCK_TIMEOUT:
            lockTimeoutSeconds = value;
            break;
        case DBX_OPTION_WAIT_ON_LOCKS:
            waitOnLocks = value != 0;
            break;
        case DBX_OPTION_COMMIT_RETAIN:
            commitRetain = value != 0;
            break;
        case DBX_OPTION_TRANS_ISOLATION:
            // Firebird has no dirty read: its lowest isolation already never shows uncommitted
            // rows, so a dirty read asked for is served as read committed.
            isolation = value == DBX_ISOLATION_REPEATABLE_READ ? Isolation::kRepeatableRead
                                                               : Isolation::kReadCommitted;
            break;
        // Accepted so that one settings file serves every driver, but nothing in Firebird answers
        // them: statements outside a transaction commit on their own anyway (AUTO_COMMIT), calls
        // always block (BLOCKING_MODE), the Linux server has no trusted authentication
        // (OS_AUTHENTICATION), one transaction is open at a time (MULTIPLE_TRANSACTION), and no
        // rows or blobs are read back (TRIM_CHAR, BLOB_SIZE).
        case DBX_OPTION_AUTO_COMMIT:
        case DBX_OPTION_BLOCKING_MODE:
        case DBX_OPTION_OS_AUTHENTICATION:
        case DBX_OPTION_MULTIPLE_TRANSACTION:
        case DBX_OPTION_TRIM_CHAR:
        case DBX_OPTION_BLOB_SIZE:
            break;
        default:
            Unknown(option, "numérica");
    }
}

}  // namespace dbxfb
