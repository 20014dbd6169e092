#pragma once

namespace installer {

class TSQLConnection;

// One transaction on the connection, started when this is made and rolled back when it goes
// without having been committed, so that no way out of a unit of work leaves it open.
class ScopedTransaction {
  public:
    // Throws installer::Error when the transaction cannot start.
    explicit ScopedTransaction(TSQLConnection& connection);
    // Never throws: a connection that cannot roll back has lost the transaction with it.
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    // Throws installer::Error when the commit fails; the transaction is then rolled back on going.
    void Commit();

  private:
    TSQLConnection& connection_;
    bool committed_ = false;
};

}  // namespace installer
