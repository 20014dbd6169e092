/* The boundary between the installer's connection and a database driver library.
 *
 * A driver library exports one entry point, named in dbxdrivers.ini by "GetDriverFunc", of type
 * DbxGetDriverFunc. It is called with the client library to use ("VendorLib") and the error
 * resource file, and yields the driver's function table and a driver handle. Everything after
 * that goes through the table. When it fails, it may still yield the table and a handle: a driver
 * that holds only why it failed (the client library would not load, say), for
 * driverErrorMessage, freed through freeDriver; otherwise both stay NULL. Plain C: no C++ type
 * and no exception crosses this boundary; every call that can fail returns a DbxStatus, 0 on
 * success. On Windows every text that crosses it, such as the client library's name, is UTF-8.
 *
 * The table's first three members (the version, createConnection and freeDriver) keep their place
 * from version 4 on, so that a caller can free a driver that speaks another version; it calls
 * nothing else of it. Version 5 passes numbers and flags as numbers, checked by the caller. */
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
/* Another transaction holds the row, or changed it since this one began: the same work tried
 * again may go through; see errorMessage. */
#define DBX_CONFLICT 4

typedef struct DbxDriver DbxDriver;
typedef struct DbxConnection DbxConnection;

/* Connection options, in the order the connection passes them. Each crosses as what it is: the
 * texts through setTextOption, the numbers and flags through setNumberOption. The caller checks
 * every value before it passes it; a driver takes a number as given. The connection passes an
 * option only when its setting is not empty, except the blob size and the schema name, which it
 * passes after connecting. */
typedef enum DbxOption {
    DBX_OPTION_HOST_NAME = 1,        /* text */
    DBX_OPTION_ROLE_NAME,            /* text */
    DBX_OPTION_WAIT_ON_LOCKS,        /* flag: 0 or 1 */
    DBX_OPTION_COMMIT_RETAIN,        /* flag */
    DBX_OPTION_AUTO_COMMIT,          /* flag */
    DBX_OPTION_BLOCKING_MODE,        /* flag */
    DBX_OPTION_SERVER_CHARSET,       /* text */
    DBX_OPTION_TRANS_ISOLATION,      /* number: a DbxIsolation */
    DBX_OPTION_SQL_DIALECT,          /* number: 1 or 3 */
    DBX_OPTION_OS_AUTHENTICATION,    /* flag */
    DBX_OPTION_SERVER_PORT,          /* text: a port number or a service name */
    DBX_OPTION_MULTIPLE_TRANSACTION, /* flag */
    DBX_OPTION_TRIM_CHAR,            /* flag */
    DBX_OPTION_CUSTOM_STRING,        /* text */
    DBX_OPTION_CONNECTION_TIMEOUT,   /* number: seconds, 0 or more; 0 leaves it to the client */
    DBX_OPTION_BLOB_SIZE,            /* number */
    DBX_OPTION_SCHEMA_NAME,          /* text */
    /* number: seconds, 1 to 32767, that a transaction that waits on locks waits for a row another
     * transaction holds; passed after the connection time-out. */
    DBX_OPTION_LOCK_TIMEOUT
} DbxOption;

typedef enum DbxIsolation {
    DBX_ISOLATION_READ_COMMITTED = 0,
    DBX_ISOLATION_REPEATABLE_READ,
    DBX_ISOLATION_DIRTY_READ
} DbxIsolation;

/* Properties a connection may be asked for after it has connected: the quote character as text
 * through getTextProperty, the others as numbers through getNumberProperty. */
typedef enum DbxProperty {
    DBX_PROPERTY_MAX_STATEMENTS = 1,             /* number; 0 for no limit */
    DBX_PROPERTY_QUOTE_CHAR,                     /* text */
    DBX_PROPERTY_SUPPORTS_TRANSACTIONS,          /* flag */
    DBX_PROPERTY_SUPPORTS_MULTIPLE_TRANSACTIONS, /* flag */
    /* Seconds a transaction waits for a row another transaction holds; 0 when it does not wait.
     * Follows the options set so far. */
    DBX_PROPERTY_LOCK_WAIT
} DbxProperty;

typedef struct DbxDriverApi {
    /* DBX_API_VERSION of the library that filled it. */
    uint32_t version;

    DbxStatus (*createConnection)(DbxDriver* driver, DbxConnection** connection);
    void (*freeDriver)(DbxDriver* driver);

    /* An option of the wrong kind for the function, or unknown to the driver, gives
     * DBX_NOT_SUPPORTED. */
    DbxStatus (*setTextOption)(DbxConnection* connection, int32_t option, const char* value);
    DbxStatus (*setNumberOption)(DbxConnection* connection, int32_t option, int32_t value);
    DbxStatus (*connect)(DbxConnection* connection, const char* database, const char* user,
                         const char* password);
    /* The text NUL-terminated; one that does not fit in `size` bytes with its NUL leaves `value`
     * as it was and gives DBX_BAD_ARGUMENT. */
    DbxStatus (*getTextProperty)(DbxConnection* connection, int32_t property, char* value,
                                 size_t size);
    DbxStatus (*getNumberProperty)(DbxConnection* connection, int32_t property, int32_t* value);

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

#define DBX_API_VERSION 5u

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
