/* The boundary between the installer's connection and a database driver library.
 *
 * A driver library exports one entry point, named in dbxdrivers.ini by "GetDriverFunc", of type
 * DbxGetDriverFunc. It is called with the client library to use ("VendorLib") and the error
 * resource file, and yields the driver's function table and a driver handle. Everything after
 * that goes through the table. When it fails, it may still yield the table and a handle: a driver
 * that holds only why it failed (the client library would not load, say), for
 * driverErrorMessage, freed through freeDriver; otherwise both stay NULL. Plain C: no C++ type
 * and no exception crosses this boundary; every call that can fail returns a DbxStatus, 0 on
 * success. On Windows every text that crosses it, such as the client library's name, is UTF-8. */
#ifndef DBX_DRIVER_H
#define DBX_DRIVER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t DbxStatus;
#define DBX_OK 0
#define DBX_ERROR 1         /* the database or the client refused; see errorMessage */
#define DBX_NOT_SUPPORTED 2 /* the option or property means nothing to this driver */
#define DBX_BAD_ARGUMENT 3
#define DBX_CONFLICT 4 /* another transaction holds the row, or changed it since this one began:
                          the same work tried again may go through; see errorMessage */

typedef struct DbxDriver DbxDriver;
typedef struct DbxConnection DbxConnection;

/* Connection options, in the order the connection passes them. Values are text: booleans are
 * "1" or "0", integers are decimal, the isolation is "readcommitted", "repeatableread" or
 * "dirtyread". The connection passes an option only when its setting is not empty, except the
 * blob size and the schema name, which it passes after connecting. */
typedef enum DbxOption {
    DBX_OPTION_HOST_NAME = 1,
    DBX_OPTION_ROLE_NAME,
    DBX_OPTION_WAIT_ON_LOCKS,
    DBX_OPTION_COMMIT_RETAIN,
    DBX_OPTION_AUTO_COMMIT,
    DBX_OPTION_BLOCKING_MODE,
    DBX_OPTION_SERVER_CHARSET,
    DBX_OPTION_TRANS_ISOLATION,
    DBX_OPTION_SQL_DIALECT,
    DBX_OPTION_OS_AUTHENTICATION,
    DBX_OPTION_SERVER_PORT,
    DBX_OPTION_MULTIPLE_TRANSACTION,
    DBX_OPTION_TRIM_CHAR,
    DBX_OPTION_CUSTOM_STRING,
    DBX_OPTION_CONNECTION_TIMEOUT,
    DBX_OPTION_BLOB_SIZE,
    DBX_OPTION_SCHEMA_NAME,
    /* Seconds a transaction that waits on locks waits for a row another transaction holds; passed
     * after the connection time-out. */
    DBX_OPTION_LOCK_TIMEOUT
} DbxOption;

/* Properties a connection may be asked for after it has connected, as text. */
typedef enum DbxProperty {
    DBX_PROPERTY_MAX_STATEMENTS = 1,
    DBX_PROPERTY_QUOTE_CHAR,
    DBX_PROPERTY_SUPPORTS_TRANSACTIONS,
    DBX_PROPERTY_SUPPORTS_MULTIPLE_TRANSACTIONS,
    /* Seconds a transaction waits for a row another transaction holds; "0" when it does not
     * wait. Follows the options set so far. */
    DBX_PROPERTY_LOCK_WAIT
} DbxProperty;

typedef struct DbxDriverApi {
    /* DBX_API_VERSION of the library that filled it. */
    uint32_t version;

    DbxStatus (*createConnection)(DbxDriver* driver, DbxConnection** connection);
    void (*freeDriver)(DbxDriver* driver);

    DbxStatus (*setOption)(DbxConnection* connection, int32_t option, const char* value);
    DbxStatus (*connect)(DbxConnection* connection, const char* database, const char* user,
                         const char* password);
    DbxStatus (*getProperty)(DbxConnection* connection, int32_t property, char* value, size_t size);

    /* One explicit transaction at a time. A statement executed outside one is committed on its
     * own when it succeeds and rolled back when it fails. */
    DbxStatus (*startTransaction)(DbxConnection* connection);
    DbxStatus (*commit)(DbxConnection* connection);
    DbxStatus (*rollback)(DbxConnection* connection);

    /* Prepares and executes one statement that returns no rows. rowsAffected may be NULL. A row
     * that another transaction holds, or changed or deleted while this one waited for it, fails
     * it with DBX_CONFLICT; so does the lock wait running out, which Firebird reports as the
     * conflict it waited on. */
    DbxStatus (*execute)(DbxConnection* connection, const char* sql, int64_t* rowsAffected);

    /* Prepares and executes a query, in the explicit transaction or one of its own as execute
     * does, and reads the first `count` columns of its first row as integers (NULL reads as 0).
     * A query with no row or fewer columns fails. */
    DbxStatus (*queryIntegers)(DbxConnection* connection, const char* sql, int64_t* values,
                               size_t count);

    /* The text of the connection's last failure, NUL-terminated and cut to fit `size`; returns
     * the full length. Never holds a password. */
    size_t (*errorMessage)(DbxConnection* connection, char* buffer, size_t size);

    /* Rolls back an open transaction, detaches and frees. */
    void (*freeConnection)(DbxConnection* connection);

    /* Why the entry point failed, for a driver it yielded all the same; as errorMessage. */
    size_t (*driverErrorMessage)(DbxDriver* driver, char* buffer, size_t size);
} DbxDriverApi;

#define DBX_API_VERSION 4u

/* Marks a driver library's entry point for export. A Windows build lists it in its .def file,
 * which exports it undecorated. */
#if defined(_WIN32)
#define DBX_ENTRY_POINT
#else
#define DBX_ENTRY_POINT __attribute__((visibility("default")))
#endif

typedef DbxStatus (*DbxGetDriverFunc)(const char* vendorLib, const char* errorResourceFile,
                                      const DbxDriverApi** api, DbxDriver** driver);

#ifdef __cplusplus
}
#endif

#endif
