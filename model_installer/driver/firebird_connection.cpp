/*
 * Runs the driver's statements on one Firebird attachment and decides which transaction each runs
 * in. Connect makes the attachment from the settings and has to come before StartTransaction,
 * Execute or QueryIntegers. The last two hand their work to InTransaction, which takes the
 * transaction from OpenTransaction and, unless StartTransaction made it explicit, commits it or
 * rolls it back. With commitRetain set, a commit leaves the transaction open in transaction_, and
 * the next statement goes on in it.
 */
#include "firebird_connection.h"

#include <string>
#include <string_view>

#include "driver_error.h"
#include "firebird_statement.h"
#include "parameter_buffers.h"

namespace dbxfb {
namespace {

// No error text may carry the password, whatever the server chose to echo.
std::string WithoutSecret(std::string text, std::string_view secret) {
    // An empty text is found at position 0 of any string, so the loop below would never end.
    if (secret.empty()) return text;
    for (std::size_t at; (at = text.find(secret)) != std::string::npos;) {
        text.replace(at, secret.size(), "****");
    }
    return text;
}

}  // namespace

FirebirdConnection::FirebirdConnection(std::shared_ptr<const FirebirdClient> client)
    : client_(std::move(client)) {}

void FirebirdConnection::SetTextOption(std::int32_t option, const char* value) {
    settings_.SetText(option, value);
}

void FirebirdConnection::SetNumberOption(std::int32_t option, std::int32_t value) {
    settings_.SetNumber(option, value);
}

int FirebirdConnection::LockWaitSeconds() const {
    return settings_.waitOnLocks ? settings_.lockTimeoutSeconds : 0;
}

void FirebirdConnection::Connect(const char* database, const char* user, const char* password) {
    if (attachment_) throw DriverError(DBX_BAD_ARGUMENT, "já conectado");
    if (!database) throw DriverError(DBX_BAD_ARGUMENT, "nenhum banco de dados informado");
    const std::string_view secret = password ? password : "";
    try {
        const std::string target = AttachTarget(settings_, database);
        attachment_.emplace(api(), target,
                            AttachParameters(settings_, target, user ? user : "", secret));
    } catch (const DriverError& e) {
        throw DriverError(e.status(), WithoutSecret(e.what(), secret));
    }
}

Attachment& FirebirdConnection::attachment() {
    if (!attachment_) throw DriverError(DBX_BAD_ARGUMENT, "não conectado");
    return *attachment_;
}

Transaction& FirebirdConnection::OpenTransaction() {
    Attachment& database = attachment();
    // The settings become transaction parameters only here, so a change of isolation or lock wait
    // does not reach a transaction that is already open, a retained one included.
    if (!transaction_ || !transaction_->IsOpen()) {
        transaction_.reset();
        transaction_.emplace(api(), database.handle(), TransactionParameters(settings_));
    }
    return *transaction_;
}

void FirebirdConnection::CommitTransaction() {
    transaction_->Commit(settings_.commitRetain);
    if (!transaction_->IsOpen()) transaction_.reset();
}

void FirebirdConnection::StartTransaction() {
    if (explicitTransaction_) throw DriverError(DBX_BAD_ARGUMENT, "já há uma transação aberta");
    OpenTransaction();
    explicitTransaction_ = true;
}

void FirebirdConnection::Commit() {
    if (!explicitTransaction_) throw DriverError(DBX_BAD_ARGUMENT, "nenhuma transação aberta");
    // When this throws, the flag stays set and the transaction stays explicit, so the caller can
    // still call Rollback.
    CommitTransaction();
    explicitTransaction_ = false;
}

void FirebirdConnection::Rollback() {
    if (!explicitTransaction_) throw DriverError(DBX_BAD_ARGUMENT, "nenhuma transação aberta");
    transaction_->Rollback();
    transaction_.reset();
    explicitTransaction_ = false;
}

void FirebirdConnection::Execute(const char* sql, std::int64_t* rowsAffected) {
    // ExecuteStatement fills rowsAffected before a transaction of the statement's own is
    // committed, so the count may be set even though Execute then throws on the commit.
    InTransaction(sql, [&](isc_db_handle* database, isc_tr_handle* transaction) {
        ExecuteStatement(api(), database, transaction, sql, settings_.sqlDialect, rowsAffected);
    });
}

void FirebirdConnection::QueryIntegers(const char* sql, std::int64_t* values, std::size_t count) {
    if (!values) throw DriverError(DBX_BAD_ARGUMENT, "não há espaço para os valores");
    InTransaction(sql, [&](isc_db_handle* database, isc_tr_handle* transaction) {
        // Qualified because the member of the same name hides the free function.
        dbxfb::QueryIntegers(api(), database, transaction, sql, settings_.sqlDialect, values,
                             count);
    });
}

template <typename Work>
void FirebirdConnection::InTransaction(const char* sql, Work work) {
    if (!sql) throw DriverError(DBX_BAD_ARGUMENT, "nenhum comando informado");
    Attachment& database = attachment();
    Transaction& transaction = OpenTransaction();
    const bool ownTransaction = !explicitTransaction_;
    try {
        work(database.handle(), transaction.handle());
        if (ownTransaction) CommitTransaction();
    } catch (...) {
        // Destroying the transaction rolls it back and ignores a failure of that rollback, so the
        // error rethrown below is the statement's own. An explicit transaction is left for the
        // caller to end.
        if (ownTransaction) transaction_.reset();
        throw;
    }
}

}  // namespace dbxfb
