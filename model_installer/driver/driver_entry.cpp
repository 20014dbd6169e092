// The driver's C face: the function table and the one exported entry point. Each table function
// is a boundary: whatever goes wrong inside becomes a status, and its text is kept for
// errorMessage.
#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "dbx_driver.h"
#include "driver_error.h"
#include "firebird_client.h"
#include "firebird_connection.h"

// A driver whose client did not load holds only why, for driverErrorMessage.
struct DbxDriver {
    // Null in a driver that Failed made; CreateConnection tests it and refuses such a driver.
    std::shared_ptr<const dbxfb::FirebirdClient> client;
    std::string failure;
};

// What the caller holds as an opaque handle: the connection and the text of its last failure. A
// later success does not clear that text, so it means something only right after a failing status.
struct DbxConnection {
    dbxfb::FirebirdConnection firebird;
    std::string lastError;
};

namespace {

using dbxfb::DriverError;

// Keeping the text needs memory too; without it the text is lost rather than thrown past the C
// boundary.
void Remember(DbxConnection* connection, const char* text) noexcept {
    try {
        connection->lastError = text;
    } catch (...) {
        // clear() does not allocate, so nothing can be thrown out of this noexcept function, which
        // would end the program.
        connection->lastError.clear();
    }
}

// Runs work on the connection and turns its outcome into a status: a DriverError keeps its own,
// such as DBX_CONFLICT, while any other exception gives DBX_ERROR. It is noexcept because an
// exception must not unwind into a caller that may be C.
template <typename Work>
DbxStatus Guarded(DbxConnection* connection, Work work) noexcept {
    if (!connection) return DBX_BAD_ARGUMENT;
    try {
        work(connection->firebird);
        return DBX_OK;
    } catch (const DriverError& e) {
        Remember(connection, e.what());
        return e.status();
    } catch (const std::exception& e) {
        Remember(connection, e.what());
    } catch (...) {
        Remember(connection, "falha inesperada dentro do driver");
    }
    return DBX_ERROR;
}

DbxStatus CreateConnection(DbxDriver* driver, DbxConnection** connection) {
    if (!driver || !driver->client || !connection) return DBX_BAD_ARGUMENT;
    try {
        *connection = new DbxConnection{dbxfb::FirebirdConnection(driver->client), {}};
        return DBX_OK;
    } catch (...) {
        // No connection exists yet to hold a text, so the reason is lost here and *connection
        // keeps its former value.
        return DBX_ERROR;
    }
}

// Also frees the driver that Failed yields; null is accepted, since deleting null does nothing.
void FreeDriver(DbxDriver* driver) { delete driver; }

DbxStatus SetTextOption(DbxConnection* connection, int32_t option, const char* value) {
    return Guarded(connection, [&](auto& firebird) { firebird.SetTextOption(option, value); });
}

DbxStatus SetNumberOption(DbxConnection* connection, int32_t option, int32_t value) {
    return Guarded(connection, [&](auto& firebird) { firebird.SetNumberOption(option, value); });
}

DbxStatus Connect(DbxConnection* connection, const char* database, const char* user,
                  const char* password) {
    return Guarded(connection, [&](auto& firebird) { firebird.Connect(database, user, password); });
}

// Fixed answers but the lock wait: Firebird sets no statement limit, quotes names with double
// quotes, and this driver keeps one transaction per connection.
int32_t NumberProperty(const dbxfb::FirebirdConnection& firebird, int32_t property) {
    switch (property) {
        case DBX_PROPERTY_MAX_STATEMENTS:
            return 0;
        case DBX_PROPERTY_SUPPORTS_TRANSACTIONS:
            return 1;
        case DBX_PROPERTY_SUPPORTS_MULTIPLE_TRANSACTIONS:
            return 0;
        case DBX_PROPERTY_LOCK_WAIT:
            return firebird.LockWaitSeconds();
        default:
            // The quote character lands here too: it is text, and asking for it as a number gives
            // DBX_NOT_SUPPORTED.
            throw DriverError(DBX_NOT_SUPPORTED,
                              "a propriedade " + std::to_string(property) + " não é numérica");
    }
}

DbxStatus GetTextProperty(DbxConnection* connection, int32_t property, char* value, size_t size) {
    return Guarded(connection, [&](const auto&) {
        if (property != DBX_PROPERTY_QUOTE_CHAR) {
            throw DriverError(DBX_NOT_SUPPORTED,
                              "a propriedade " + std::to_string(property) + " não é de texto");
        }
        const std::string_view text = "\"";
        // The comparison leaves room for the NUL: the one-byte quote needs a size of 2 or more,
        // and size 1 is refused before value is touched.
        if (!value || text.size() >= size) {
            throw DriverError(DBX_BAD_ARGUMENT, "não há espaço para o valor da propriedade");
        }
        std::memcpy(value, text.data(), text.size());
        value[text.size()] = '\0';
    });
}

DbxStatus GetNumberProperty(DbxConnection* connection, int32_t property, int32_t* value) {
    return Guarded(connection, [&](const auto& firebird) {
        // Checked before the property, so a null value gives DBX_BAD_ARGUMENT even when the
        // property is unknown.
        if (!value)
            throw DriverError(DBX_BAD_ARGUMENT, "não há espaço para o valor da propriedade");
        *value = NumberProperty(firebird, property);
    });
}

DbxStatus StartTransaction(DbxConnection* connection) {
    return Guarded(connection, [](auto& firebird) { firebird.StartTransaction(); });
}

DbxStatus Commit(DbxConnection* connection) {
    return Guarded(connection, [](auto& firebird) { firebird.Commit(); });
}

DbxStatus Rollback(DbxConnection* connection) {
    return Guarded(connection, [](auto& firebird) { firebird.Rollback(); });
}

DbxStatus Execute(DbxConnection* connection, const char* sql, int64_t* rowsAffected) {
    return Guarded(connection, [&](auto& firebird) { firebird.Execute(sql, rowsAffected); });
}

DbxStatus QueryIntegers(DbxConnection* connection, const char* sql, int64_t* values, size_t count) {
    return Guarded(connection, [&](auto& firebird) { firebird.QueryIntegers(sql, values, count); });
}

// Copies what fits and returns the full length without the NUL, so a caller can size a second
// call: a 10-byte text in an 8-byte buffer leaves 7 bytes and the NUL, and returns 10. A null
// buffer or size 0 only measures.
size_t CopyText(const std::string& text, char* buffer, size_t size) {
    if (buffer && size > 0) {
        const size_t kept = std::min(text.size(), size - 1);
        std::memcpy(buffer, text.data(), kept);
        buffer[kept] = '\0';
    }
    return text.size();
}

// Reads lastError without going through Guarded, so asking for the text does not replace it.
size_t ErrorMessage(DbxConnection* connection, char* buffer, size_t size) {
    return connection ? CopyText(connection->lastError, buffer, size) : 0;
}

size_t DriverErrorMessage(DbxDriver* driver, char* buffer, size_t size) {
    return driver ? CopyText(driver->failure, buffer, size) : 0;
}

void FreeConnection(DbxConnection* connection) { delete connection; }

// One constant table serves the whole library: each driver is yielded with a pointer to it, so
// callers do not free it and it outlives their handles.
constexpr DbxDriverApi kApi = {
    .version = DBX_API_VERSION,
    .createConnection = CreateConnection,
    .freeDriver = FreeDriver,
    .setTextOption = SetTextOption,
    .setNumberOption = SetNumberOption,
    .connect = Connect,
    .getTextProperty = GetTextProperty,
    .getNumberProperty = GetNumberProperty,
    .startTransaction = StartTransaction,
    .commit = Commit,
    .rollback = Rollback,
    .execute = Execute,
    .queryIntegers = QueryIntegers,
    .errorMessage = ErrorMessage,
    .freeConnection = FreeConnection,
    .driverErrorMessage = DriverErrorMessage,
};

// The failed start's status, with a driver that holds why when there is memory for one.
DbxStatus Failed(DbxStatus status, const char* why, const DbxDriverApi** api, DbxDriver** driver) {
    // The driver is made first: should memory run out, neither *driver nor *api is set, and the
    // status goes back on its own.
    try {
        *driver = new DbxDriver{nullptr, why};
        *api = &kApi;
    } catch (...) {
    }
    return status;
}

}  // namespace

// The error resource file is not used: the client library reads Firebird's own messages.
extern "C" DBX_ENTRY_POINT DbxStatus getSQLDriverINTERBASE(const char* vendorLib,
                                                           const char* /*errorResourceFile*/,
                                                           const DbxDriverApi** api,
                                                           DbxDriver** driver) {
    if (!vendorLib || !api || !driver) return DBX_BAD_ARGUMENT;
    // Building the client loads the library and looks up its entry points; a failure there reaches
    // the handlers below, and Failed passes on its text.
    try {
        *driver = new DbxDriver{std::make_shared<const dbxfb::FirebirdClient>(vendorLib), {}};
        *api = &kApi;
        return DBX_OK;
    } catch (const DriverError& e) {
        return Failed(e.status(), e.what(), api, driver);
    } catch (const std::exception& e) {
        return Failed(DBX_ERROR, e.what(), api, driver);
    } catch (...) {
        // No text is known for such an exception, so both outputs stay as the caller set them.
        return DBX_ERROR;
    }
}

// Stops the build when the entry point's signature drifts from the type the boundary declares for
// it.
static_assert(std::is_same_v<decltype(&getSQLDriverINTERBASE), DbxGetDriverFunc>);
