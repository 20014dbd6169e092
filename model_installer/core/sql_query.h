#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace installer {

class TSQLConnection;

// A statement run on a connection: its text is the lines of SQL, joined by line breaks.
class TSQLQuery {
  public:
    explicit TSQLQuery(TSQLConnection& connection) : connection_(connection) {}

    std::vector<std::string> SQL;

    // Ends what the last statement left open; a statement that returns no rows leaves nothing.
    void Close() {}
    // Prepares and executes the statement; returns the rows it affected.
    std::int64_t ExecSQL();

  private:
    TSQLConnection& connection_;
};

}  // namespace installer
