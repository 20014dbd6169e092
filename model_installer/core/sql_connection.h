#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connection_params.h"

namespace installer {

class RunLog;

// The database connection, configured by two settings files in the executable's folder:
// "dbxconnections.ini" names the driver and the database, "dbxdrivers.ini" the libraries. Each is
// read once. Every failure throws installer::Error with the driver's or the reason's text. What it
// reads and loads, and from where, goes to the run's log.
class TSQLConnection {
  public:
    TSQLConnection(std::string executableFolder, RunLog& log);
    ~TSQLConnection();
    TSQLConnection(const TSQLConnection&) = delete;
    TSQLConnection& operator=(const TSQLConnection&) = delete;

    // The section of dbxconnections.ini that holds the connection's settings.
    std::string ConnectionName;

    // Reads the section ConnectionName of `file` and checks every value the connection uses
    // (CheckConnectionParams). Throws when the file cannot be read or a value cannot be used.
    void LoadParamsFromFile(const std::string& file);
    // What the last successful LoadParamsFromFile gave; nothing before one.
    const std::optional<ConnectionParams>& Params() const { return params_; }

    // With the parameters loaded, reads the driver's section of dbxdrivers.ini, loads the driver
    // and connects: the connection is open afterwards, or this throws and it stays closed.
    // Opening an open connection does nothing.
    void Open();
    bool Connected() const { return link_ != nullptr; }
    RunLog& Log() const { return log_; }
    // How long the open connection waits for a row another user holds; zero when it does not.
    std::chrono::seconds LockWait() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    // Prepares and executes one statement; returns the rows it affected.
    std::int64_t Execute(const std::string& sql);
    // Runs a query and reads the first `count` columns of its first row as integers.
    std::vector<std::int64_t> QueryIntegers(const std::string& sql, std::size_t count);

  private:
    class Link;
    Link& OpenLink() const;

    std::string executableFolder_;
    RunLog& log_;
    std::optional<ConnectionParams> params_;
    std::unique_ptr<Link> link_;  // while open
};

}  // namespace installer
