#pragma once

#include <vector>

#include "firebird_client.h"

namespace dbxfb {

// A transaction on one attachment, rolled back when this goes while it is still open.
class Transaction {
  public:
    // Throws DriverError when Firebird refuses to start it.
    Transaction(const FirebirdApi& api, isc_db_handle* database,
                const std::vector<char>& parameters);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Commits the work so far. Retaining keeps the transaction open, snapshot and all, for the
    // work that follows. Throws DriverError.
    void Commit(bool retain);
    // Throws DriverError.
    void Rollback();

    // Firebird clears the handle when a commit or rollback ends the transaction.
    bool IsOpen() const { return handle_ != 0; }
    isc_tr_handle* handle() { return &handle_; }

  private:
    const FirebirdApi& api_;
    isc_tr_handle handle_ = 0;
};

}  // namespace dbxfb
