#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbx_driver.h"
#include "param_list.h"

namespace installer {

class DriverLibrary;
class RunLog;

// The database connection, configured by two settings files in the executable's folder:
// "dbxconnections.ini" names the driver and the database, "dbxdrivers.ini" the libraries.
// Every failure throws installer::Error with the driver's or the reason's text. What it reads and
// loads, and from where, goes to the run's log.
class TSQLConnection {
  public:
    TSQLConnection(std::string executableFolder, RunLog& log);
    ~TSQLConnection();
    TSQLConnection(const TSQLConnection&) = delete;
    TSQLConnection& operator=(const TSQLConnection&) = delete;

    ParamList Params;
    std::string DriverName = "Interbase";
    std::string GetDriverFunc = "getSQLDriverINTERBASE";
    std::string LibraryName = "libdbxfb.so";
    std::string VendorLib = "libfbclient.so.2";
    bool LoadParamsOnConnect = true;
    bool LoginPrompt = false;
    bool KeepConnection = true;

    const std::string& ConnectionName() const { return connectionName_; }
    // A different name forgets the loaded parameters (and closes an open connection).
    void SetConnectionName(const std::string& name);

    // Loads the lines of the section named by ConnectionName from `file` (empty: the connection
    // settings file), once: after a load, further calls do nothing until the flag is cleared.
    void LoadParamsFromFile(const std::string& file);
    bool ParamsLoaded() const { return paramsLoaded_; }

    void Open();
    void Close();
    bool Connected() const { return open_; }
    RunLog& Log() const { return log_; }
    // How long the open connection waits for a row another user holds; zero when it does not.
    std::chrono::seconds LockWait() const { return lockWait_; }

    void StartTransaction();
    void Commit();
    void Rollback();
    // Prepares and executes one statement; returns the rows it affected.
    std::int64_t Execute(const std::string& sql);
    // Runs a query and reads the first `count` columns of its first row as integers.
    std::vector<std::int64_t> QueryIntegers(const std::string& sql, std::size_t count);

  private:
    struct Driver;
    // Every status the driver returns is checked here: anything but DBX_OK throws
    // installer::Error with `what` and the driver's text, RowConflict for DBX_CONFLICT.
    void Check(DbxStatus status, const std::string& what) const;
    // Calls one of the driver's functions on the connection and checks its status.
    template <typename... Parameters, typename... Arguments>
    void Call(const std::string& what,
              DbxStatus (*DbxDriverApi::*function)(DbxConnection*, Parameters...),
              Arguments... arguments) const;
    void RequireOpen() const;
    void SetOption(const std::string& key, DbxOption option, const std::string& value);
    void PassOptions();
    void ReadDriverProperties();
    void LogClientLibrary() const;

    std::string executableFolder_;
    RunLog& log_;
    std::string connectionsFile_;
    std::string connectionName_ = "QuilvaneConnection";
    bool paramsLoaded_ = false;
    bool open_ = false;
    std::string blobSize_;  // checked with the other options, passed once connected
    std::chrono::seconds lockWait_{0};

    // Declared in the order they are made; destroyed the other way round.
    std::unique_ptr<DriverLibrary> library_;
    std::unique_ptr<Driver> driver_;
    DbxConnection* connection_ = nullptr;
};

}  // namespace installer
