#include "firebird_transaction.h"

#include "firebird_status.h"

namespace dbxfb {

Transaction::Transaction(const FirebirdApi& api, isc_db_handle* database,
                         const std::vector<char>& parameters)
    : api_(api) {
    // The variable part is read as (database, parameter length, parameters) for each database.
    Call(api_, api_.start_transaction, &handle_, short{1}, database,
         static_cast<int>(parameters.size()), parameters.data());
}

Transaction::~Transaction() {
    if (!IsOpen()) return;
    ISC_STATUS_ARRAY ignored;
    api_.rollback_transaction(ignored, &handle_);
}

void Transaction::Commit(bool retain) {
    Call(api_, retain ? api_.commit_retaining : api_.commit_transaction, &handle_);
}

void Transaction::Rollback() { Call(api_, api_.rollback_transaction, &handle_); }

}  // namespace dbxfb
