#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "connection_settings.h"
#include "firebird_attachment.h"
#include "firebird_client.h"
#include "firebird_transaction.h"

namespace dbxfb {

// One connection of the driver: its settings, its attachment and its one transaction. Every
// failing member throws DriverError; going away rolls back what is open and detaches.
class FirebirdConnection {
  public:
    explicit FirebirdConnection(std::shared_ptr<const FirebirdClient> client);

    void SetTextOption(std::int32_t option, const char* value);
    void SetNumberOption(std::int32_t option, std::int32_t value);
    // How long a statement waits for a row another transaction holds; 0 when it does not wait.
    int LockWaitSeconds() const;
    void Connect(const char* database, const char* user, const char* password);

    void StartTransaction();
    void Commit();
    void Rollback();

    // Runs in the explicit transaction if one is open, otherwise in one of its own that is
    // committed when the statement succeeds and rolled back when it fails.
    void Execute(const char* sql, std::int64_t* rowsAffected);
    // Reads the first `count` columns of the query's first row, in a transaction as Execute.
    void QueryIntegers(const char* sql, std::int64_t* values, std::size_t count);

  private:
    const FirebirdApi& api() const { return client_->api(); }
    Attachment& attachment();
    // The retained transaction after a commit with retain, else a new one.
    Transaction& OpenTransaction();
    void CommitTransaction();
    // Runs `work` with the database and the transaction a statement runs in (see Execute).
    template <typename Work>
    void InTransaction(const char* sql, Work work);

    // Declared in this order so that the transaction ends before the detach, and the detach
    // before the client library may go.
    std::shared_ptr<const FirebirdClient> client_;
    ConnectionSettings settings_;
    std::optional<Attachment> attachment_;
    std::optional<Transaction> transaction_;
    bool explicitTransaction_ = false;
};

}  // namespace dbxfb
