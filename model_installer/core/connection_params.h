#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "dbx_driver.h"
#include "param_list.h"

namespace installer {

// One option for the driver, its value checked: a text, or a number (a flag is 0 or 1, the
// isolation a DbxIsolation).
struct DriverOption {
    DbxOption option;
    std::variant<std::string, std::int32_t> value;
};

// The connection's section of dbxconnections.ini as the connection uses it. Every value is read
// and checked here, so that the driver is handed only values it can take.
struct ConnectionParams {
    std::string driverName;
    std::string database;
    std::string userName;
    std::string password;
    std::string errorResourceFile;
    // The options the section sets, in the order the driver is given them; a key that is absent
    // or empty sets none.
    std::vector<DriverOption> options;
    std::int32_t blobSize = -1;
};

// Throws installer::Error, naming the key and quoting the value, for a value the connection cannot
// use; and for an empty section, or one without a driver name or a database. `connectionName`
// names the section, for the messages.
ConnectionParams CheckConnectionParams(const std::string& connectionName, const ParamList& section);

// What dbxdrivers.ini says of one driver: its library, the database's client library, and the
// library's entry point.
struct DriverParams {
    std::string libraryName;
    std::string vendorLib;
    std::string getDriverFunc;
};

// Throws installer::Error when the driver's section is empty, or names no library or no client
// library.
DriverParams CheckDriverParams(const std::string& driverName, const ParamList& section);

}  // namespace installer
