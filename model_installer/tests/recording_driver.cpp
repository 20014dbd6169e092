// A driver library for the tests: it connects to nothing and writes every call it receives, one
// line each, to the file the test names (recording_log.h). A database named "refuse..." is
// refused, and so is the client library "missing-client.so", with a driver that says why.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "dbx_driver.h"
#include "recording_log.h"

struct DbxDriver {};
struct DbxConnection {};

namespace {

void Record(const std::string& line) {
    const std::filesystem::path log = RecordingLog();
    if (!log.empty()) std::ofstream(log, std::ios::app | std::ios::binary) << line << '\n';
}

DbxStatus CreateConnection(DbxDriver*, DbxConnection** connection) {
    *connection = new DbxConnection;
    return DBX_OK;
}
void FreeDriver(DbxDriver* driver) {
    Record("free driver");
    delete driver;
}
// Texts quoted, so that a test tells them from numbers.
DbxStatus SetTextOption(DbxConnection*, int32_t option, const char* value) {
    Record("option " + std::to_string(option) + "='" + value + "'");
    return DBX_OK;
}
DbxStatus SetNumberOption(DbxConnection*, int32_t option, int32_t value) {
    Record("option " + std::to_string(option) + "=" + std::to_string(value));
    return DBX_OK;
}
DbxStatus Connect(DbxConnection*, const char* database, const char* user, const char* password) {
    Record(std::string("connect ") + database + "|" + user + "|" + password);
    return std::strncmp(database, "refuse", 6) == 0 ? DBX_ERROR : DBX_OK;
}
DbxStatus GetTextProperty(DbxConnection*, int32_t property, char* value, size_t size) {
    Record("property " + std::to_string(property));
    std::snprintf(value, size, "\"");
    return DBX_OK;
}
DbxStatus GetNumberProperty(DbxConnection*, int32_t property, int32_t* value) {
    Record("property " + std::to_string(property));
    *value = 0;
    return DBX_OK;
}
DbxStatus StartTransaction(DbxConnection*) {
    Record("start");
    return DBX_OK;
}
DbxStatus Commit(DbxConnection*) {
    Record("commit");
    return DBX_OK;
}
DbxStatus Rollback(DbxConnection*) {
    Record("rollback");
    return DBX_OK;
}
DbxStatus Execute(DbxConnection*, const char* sql, int64_t* rows) {
    Record(std::string("execute ") + sql);
    if (rows) *rows = 1;
    return DBX_OK;
}
// Every column reads 1.
DbxStatus QueryIntegers(DbxConnection*, const char* sql, int64_t* values, size_t count) {
    Record(std::string("query ") + sql);
    std::fill(values, values + count, 1);
    return DBX_OK;
}
size_t ErrorMessage(DbxConnection*, char* buffer, size_t size) {
    return static_cast<size_t>(std::snprintf(buffer, size, "refused by the recording driver"));
}
void FreeConnection(DbxConnection* connection) {
    Record("free connection");
    delete connection;
}
size_t DriverErrorMessage(DbxDriver*, char* buffer, size_t size) {
    return static_cast<size_t>(
        std::snprintf(buffer, size, "missing-client.so: no such client for the recording driver"));
}

// In the order of the table's members.
const DbxDriverApi kApi = {DBX_API_VERSION,  CreateConnection, FreeDriver,      SetTextOption,
                           SetNumberOption,  Connect,          GetTextProperty, GetNumberProperty,
                           StartTransaction, Commit,           Rollback,        Execute,
                           QueryIntegers,    ErrorMessage,     FreeConnection,  DriverErrorMessage};

DbxStatus Start(const char* name, const char* vendorLib, const char* errorResourceFile,
                const DbxDriverApi** api, DbxDriver** driver) {
    Record(std::string(name) + " " + vendorLib + "|" + errorResourceFile);
    *api = &kApi;
    *driver = new DbxDriver;
    return std::strcmp(vendorLib, "missing-client.so") == 0 ? DBX_ERROR : DBX_OK;
}

}  // namespace

extern "C" DbxStatus getSQLDriverINTERBASE(const char* vendorLib, const char* errorResourceFile,
                                           const DbxDriverApi** api, DbxDriver** driver) {
    return Start("entry", vendorLib, errorResourceFile, api, driver);
}

// A second entry point, so that a test can tell that the settings chose it.
extern "C" DbxStatus getSQLDriverOTHER(const char* vendorLib, const char* errorResourceFile,
                                       const DbxDriverApi** api, DbxDriver** driver) {
    return Start("other entry", vendorLib, errorResourceFile, api, driver);
}
