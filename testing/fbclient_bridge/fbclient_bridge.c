/* A stand-in for the Windows Firebird client under Wine, for tests only: each entry point calls
 * the same function of the Linux client. Built 64-bit or 32-bit, the layouts of the two clients'
 * C API agree (handles are unsigned int, status words intptr_t, and no structure that passes holds
 * a 64-bit member, which 32-bit Windows and Linux align apart), so arguments pass through
 * unchanged; only the calling convention differs, which the compiler bridges: the exports are
 * Windows' (WINAPI, which is stdcall for 32-bit, and CDECL for the variadic one), the Linux client
 * is called with the System V convention.
 *
 * Wine's headers make this a _WIN32 build, in which the client's own header would declare its
 * functions with Windows' convention too; so the Linux functions are declared here, by their
 * Linux types. */
#include <dlfcn.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <windef.h>

typedef intptr_t status_t;
typedef unsigned int handle_t;

/* isc_tr_handle*, short, then per database: isc_db_handle*, long length, const char* buffer. */
struct transaction_element {
    handle_t* database;
    int length;
    const char* parameters;
};

static void* client(void) {
    static void* library;
    if (!library) {
        library = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            fprintf(stderr, "fbclient bridge: %s\n", dlerror());
            abort();
        }
    }
    return library;
}

static void* linux_function(const char* name) {
    void* function = dlsym(client(), name);
    if (!function) {
        fprintf(stderr, "fbclient bridge: the Linux client has no %s\n", name);
        abort();
    }
    return function;
}

/* The Linux function `name`, returning `result` and taking `params`, looked up once. */
#define LINUX(result, name, params)      \
    static result(*name##_linux) params; \
    if (!name##_linux) name##_linux = (result(*) params)linux_function(#name)

status_t WINAPI bridge_attach_database(status_t* status, short length, const char* name,
                                       handle_t* database, short dpb_length, const char* dpb) {
    LINUX(status_t, isc_attach_database,
          (status_t*, short, const char*, handle_t*, short, const char*));
    return isc_attach_database_linux(status, length, name, database, dpb_length, dpb);
}

status_t WINAPI bridge_detach_database(status_t* status, handle_t* database) {
    LINUX(status_t, isc_detach_database, (status_t*, handle_t*));
    return isc_detach_database_linux(status, database);
}

/* Variadic on both sides, and the two conventions pass varargs differently: the arguments are
 * read here and handed to the Linux client's array form. */
status_t CDECL bridge_start_transaction(status_t* status, handle_t* transaction, short count, ...) {
    LINUX(status_t, isc_start_multiple, (status_t*, handle_t*, short, struct transaction_element*));
    struct transaction_element elements[16];
    if (count < 1 || count > 16) abort();
    __ms_va_list args;
    __ms_va_start(args, count);
    for (short i = 0; i < count; ++i) {
        elements[i].database = va_arg(args, handle_t*);
        elements[i].length = va_arg(args, int);
        elements[i].parameters = va_arg(args, const char*);
    }
    __ms_va_end(args);
    return isc_start_multiple_linux(status, transaction, count, elements);
}

status_t WINAPI bridge_commit_transaction(status_t* status, handle_t* transaction) {
    LINUX(status_t, isc_commit_transaction, (status_t*, handle_t*));
    return isc_commit_transaction_linux(status, transaction);
}

status_t WINAPI bridge_commit_retaining(status_t* status, handle_t* transaction) {
    LINUX(status_t, isc_commit_retaining, (status_t*, handle_t*));
    return isc_commit_retaining_linux(status, transaction);
}

status_t WINAPI bridge_rollback_transaction(status_t* status, handle_t* transaction) {
    LINUX(status_t, isc_rollback_transaction, (status_t*, handle_t*));
    return isc_rollback_transaction_linux(status, transaction);
}

status_t WINAPI bridge_dsql_allocate_statement(status_t* status, handle_t* database,
                                               handle_t* statement) {
    LINUX(status_t, isc_dsql_allocate_statement, (status_t*, handle_t*, handle_t*));
    return isc_dsql_allocate_statement_linux(status, database, statement);
}

status_t WINAPI bridge_dsql_prepare(status_t* status, handle_t* transaction, handle_t* statement,
                                    unsigned short length, const char* sql, unsigned short dialect,
                                    void* sqlda) {
    LINUX(status_t, isc_dsql_prepare,
          (status_t*, handle_t*, handle_t*, unsigned short, const char*, unsigned short, void*));
    return isc_dsql_prepare_linux(status, transaction, statement, length, sql, dialect, sqlda);
}

status_t WINAPI bridge_dsql_execute(status_t* status, handle_t* transaction, handle_t* statement,
                                    unsigned short version, void* sqlda) {
    LINUX(status_t, isc_dsql_execute, (status_t*, handle_t*, handle_t*, unsigned short, void*));
    return isc_dsql_execute_linux(status, transaction, statement, version, sqlda);
}

status_t WINAPI bridge_dsql_sql_info(status_t* status, handle_t* statement, short items_length,
                                     const char* items, short buffer_length, char* buffer) {
    LINUX(status_t, isc_dsql_sql_info, (status_t*, handle_t*, short, const char*, short, char*));
    return isc_dsql_sql_info_linux(status, statement, items_length, items, buffer_length, buffer);
}

status_t WINAPI bridge_dsql_fetch(status_t* status, handle_t* statement, unsigned short version,
                                  void* sqlda) {
    LINUX(status_t, isc_dsql_fetch, (status_t*, handle_t*, unsigned short, void*));
    return isc_dsql_fetch_linux(status, statement, version, sqlda);
}

status_t WINAPI bridge_dsql_free_statement(status_t* status, handle_t* statement,
                                           unsigned short option) {
    LINUX(status_t, isc_dsql_free_statement, (status_t*, handle_t*, unsigned short));
    return isc_dsql_free_statement_linux(status, statement, option);
}

int WINAPI bridge_interpret(char* buffer, unsigned int size, const status_t** vector) {
    LINUX(int, fb_interpret, (char*, unsigned int, const status_t**));
    return fb_interpret_linux(buffer, size, vector);
}

int64_t WINAPI bridge_portable_integer(const unsigned char* bytes, short length) {
    LINUX(int64_t, isc_portable_integer, (const unsigned char*, short));
    return isc_portable_integer_linux(bytes, length);
}

void WINAPI bridge_get_client_version(char* buffer) {
    LINUX(void, isc_get_client_version, (char*));
    isc_get_client_version_linux(buffer);
}
