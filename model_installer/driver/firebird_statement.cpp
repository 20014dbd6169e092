/*
 * Runs one SQL text through the Firebird client: allocate a handle, prepare, execute, then read
 * either the changed-row counts or the first row. Both functions work in the transaction they are
 * given and neither commits nor rolls it back. A Statement owns the handle, so it is dropped on
 * return and on a throw alike. Calls go through Call, which turns a failed status vector into a
 * DriverError, except where the return value or a destructor rules that out.
 */
#include "firebird_statement.h"

#include <cstddef>
#include <vector>

#include "firebird_status.h"

namespace dbxfb {
namespace {

// A statement handle, dropped when this goes.
class Statement {
  public:
    Statement(const FirebirdApi& api, isc_db_handle* database) : api_(api) {
        Call(api_, api_.dsql_allocate_statement, database, &handle_);
    }
    // The status is ignored because a destructor that throws while another error is unwinding
    // would end the program.
    ~Statement() {
        ISC_STATUS_ARRAY ignored;
        api_.dsql_free_statement(ignored, &handle_, DSQL_drop);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    isc_stmt_handle* handle() { return &handle_; }

  private:
    const FirebirdApi& api_;
    isc_stmt_handle handle_ = 0;
};

// Sums the insert, update and delete counts of an isc_info_sql_records answer: the item, a
// two-byte length, then (count kind, two-byte length, count) entries up to isc_info_end.
std::int64_t ChangedRows(const FirebirdApi& api, const char* answer, std::size_t size) {
    const auto number = [&](std::size_t at, short length) {
        return api.portable_integer(reinterpret_cast<const ISC_UCHAR*>(answer + at), length);
    };
    if (size < 3 || answer[0] != isc_info_sql_records) return 0;
    std::int64_t rows = 0;
    // An entry with a four-byte count takes 7 bytes. For 5 updated rows at offset 3, the kind is
    // at 3, the length 4 at 4 and 5, the count 5 at 6 to 9, and the next entry starts at 10. Other
    // kinds are stepped over, and an entry that would run past the buffer ends the sum.
    for (std::size_t at = 3; at + 3 <= size && answer[at] != isc_info_end;) {
        const char kind = answer[at];
        const auto length = static_cast<short>(number(at + 1, 2));
        if (at + 3 + length > size) break;
        if (kind == isc_info_req_insert_count || kind == isc_info_req_update_count ||
            kind == isc_info_req_delete_count) {
            rows += number(at + 3, length);
        }
        at += 3 + length;
    }
    return rows;
}

// Room for the descriptions of `count` columns.
class OutputDescriptor {
  public:
    // The descriptor ends in a variable number of column entries, so its size is known only at run
    // time. Elements of max_align_t give it proper alignment, and the + 1 makes up for the
    // division rounding down: 100 bytes in 16-byte elements need 7, not 6.
    explicit OutputDescriptor(std::size_t count)
        : bytes_(XSQLDA_LENGTH(count) / sizeof(std::max_align_t) + 1) {
        get()->version = SQLDA_VERSION1;
        get()->sqln = static_cast<ISC_SHORT>(count);
    }
    XSQLDA* get() { return reinterpret_cast<XSQLDA*>(bytes_.data()); }

  private:
    std::vector<std::max_align_t> bytes_;
};

}  // namespace

void QueryIntegers(const FirebirdApi& api, isc_db_handle* database, isc_tr_handle* transaction,
                   const char* sql, int sqlDialect, std::int64_t* values, std::size_t count) {
    if (count == 0 || count > 255) throw DriverError(DBX_BAD_ARGUMENT, "nenhuma coluna a ler");
    Statement statement(api, database);
    OutputDescriptor output(count);
    Call(api, api.dsql_prepare, transaction, statement.handle(), 0, sql, sqlDialect, output.get());
    if (static_cast<std::size_t>(output.get()->sqld) < count) {
        throw DriverError(DBX_ERROR, "a consulta dá menos colunas que as pedidas");
    }
    // Firebird converts each column to the 64-bit integer asked for, or refuses the fetch.
    std::vector<ISC_SHORT> nulls(count);
    for (std::size_t i = 0; i < count; ++i) {
        XSQLVAR& column = output.get()->sqlvar[i];
        column.sqltype = SQL_INT64 + 1;  // + 1: nullable
        // Scale 0 asks for whole numbers: a NUMERIC 12.34, held as 1234 with scale -2, is read as
        // 12.
        column.sqlscale = 0;
        column.sqllen = sizeof(ISC_INT64);
        column.sqldata = reinterpret_cast<ISC_SCHAR*>(&values[i]);
        column.sqlind = &nulls[i];
    }
    // Prepare stored the query's own column count here, say 5 when 2 were asked for. Only the
    // first `count` entries point at storage, so the fetch must use no more than those.
    output.get()->sqld = static_cast<ISC_SHORT>(count);
    Call(api, api.dsql_execute, transaction, statement.handle(), SQLDA_VERSION1, nullptr);
    // Call would drop the return value, and a 100 there is how the client reports that there is no
    // row.
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS fetched =
        api.dsql_fetch(status, statement.handle(), SQLDA_VERSION1, output.get());
    if (Failed(status)) throw DriverError(DBX_ERROR, StatusText(api, status));
    if (fetched == 100) throw DriverError(DBX_ERROR, "a consulta não dá nenhuma linha");
    for (std::size_t i = 0; i < count; ++i) {
        // A negative indicator marks a NULL. The caller cannot tell it from a stored 0.
        if (nulls[i] < 0) values[i] = 0;
    }
}

void ExecuteStatement(const FirebirdApi& api, isc_db_handle* database, isc_tr_handle* transaction,
                      const char* sql, int sqlDialect, std::int64_t* rowsAffected) {
    Statement statement(api, database);
    // Length 0: the text runs to its NUL.
    Call(api, api.dsql_prepare, transaction, statement.handle(), 0, sql, sqlDialect, nullptr);
    Call(api, api.dsql_execute, transaction, statement.handle(), SQLDA_VERSION1, nullptr);
    if (!rowsAffected) return;
    const char request[] = {isc_info_sql_records};
    // After the 3-byte header, eight entries of 7 bytes still fit: 3 + 8 * 7 = 59.
    char answer[64];
    Call(api, api.dsql_sql_info, statement.handle(), short{sizeof request}, request,
         short{sizeof answer}, answer);
    *rowsAffected = ChangedRows(api, answer, sizeof answer);
}

}  // namespace dbxfb
