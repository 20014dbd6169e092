#include "scoped_transaction.h"

#include <exception>

#include "sql_connection.h"

namespace installer {

ScopedTransaction::ScopedTransaction(TSQLConnection& connection) : connection_(connection) {
    connection_.StartTransaction();
}

ScopedTransaction::~ScopedTransaction() {
    if (committed_) return;
    try {
        connection_.Rollback();
    } catch (const std::exception&) {
        // A connection that cannot roll back has lost the transaction with it.
    }
}

void ScopedTransaction::Commit() {
    connection_.Commit();
    committed_ = true;
}

}  // namespace installer
