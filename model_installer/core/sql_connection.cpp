#include "sql_connection.h"

#include <sys/stat.h>

#include <charconv>
#include <functional>

#include "driver_library.h"
#include "installer_error.h"
#include "settings_file.h"
#include "text.h"

namespace installer {
namespace {

constexpr const char* kConnectionsFileName = "dbxconnections.ini";
constexpr const char* kDriversFileName = "dbxdrivers.ini";

std::string Trimmed(std::string_view text) { return std::string(Trim(text)); }

std::string Boolean(const std::string& value) {
    return AsciiUpper(Trim(value)) == "TRUE" ? "1" : "0";
}

// A trimmed decimal integer with an optional sign, "+" included, as technicians write it.
std::string Integer(const std::string& key, const std::string& value) {
    const std::string text = Trimmed(value);
    std::string_view digits = text;
    if (digits.starts_with('+') && !digits.substr(1).starts_with('-')) digits.remove_prefix(1);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw Error("'" + text + "' is not a valid integer value for " + key);
    }
    return std::to_string(number);
}

std::string Isolation(const std::string& value) {
    const std::string text = AsciiLower(value);
    if (text == "repeatableread" || text == "dirtyread") return text;
    return "readcommitted";
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

// The driver made by the library's entry point, freed through its own table.
struct TSQLConnection::Driver {
    const DbxDriverApi* api = nullptr;
    DbxDriver* handle = nullptr;
    ~Driver() {
        if (handle) api->freeDriver(handle);
    }
};

TSQLConnection::TSQLConnection(std::string executableFolder)
    : executableFolder_(std::move(executableFolder)),
      connectionsFile_(executableFolder_ + "/" + kConnectionsFileName) {}

TSQLConnection::~TSQLConnection() { Close(); }

void TSQLConnection::SetConnectionName(const std::string& name) {
    if (name == connectionName_) return;
    Close();
    connectionName_ = name;
    paramsLoaded_ = false;
}

void TSQLConnection::LoadParamsFromFile(const std::string& file) {
    if (paramsLoaded_) return;
    if (connectionName_.empty()) throw Error("no connection name");
    const std::string path = file.empty() ? connectionsFile_ : file;
    if (!FileExists(path)) throw Error("settings file not found: " + path);
    Params = SettingsFile::Load(path).Section(connectionName_);
    paramsLoaded_ = true;
}

void TSQLConnection::Open() {
    if (Connected()) return;
    if (LoadParamsOnConnect) LoadParamsFromFile("");

    DriverName = SettingsFile::Load(connectionsFile_).Value(connectionName_, "DriverName");
    if (DriverName.empty()) throw Error("no DriverName for " + connectionName_);
    const SettingsFile drivers = SettingsFile::Load(executableFolder_ + "/" + kDriversFileName);
    LibraryName = drivers.Value(DriverName, "LibraryName");
    if (LibraryName.empty()) throw Error("no LibraryName for driver " + DriverName);
    VendorLib = Trimmed(drivers.Value(DriverName, "VendorLib"));
    if (VendorLib.empty()) throw Error("no VendorLib for driver " + DriverName);
    GetDriverFunc = drivers.Value(DriverName, "GetDriverFunc");
    const std::string database = Trimmed(Params.Value("Database"));
    if (database.empty()) throw Error("no Database for " + connectionName_);

    if (!library_)
        library_ = std::make_unique<DriverLibrary>(Trimmed(LibraryName), executableFolder_);
    const DbxGetDriverFunc entry = library_->EntryPoint(Trimmed(GetDriverFunc));

    auto driver = std::make_unique<Driver>();
    const std::string errorResourceFile = Trimmed(Params.Value("ErrorResourceFile"));
    if (entry(VendorLib.c_str(), errorResourceFile.c_str(), &driver->api, &driver->handle) !=
            DBX_OK ||
        !driver->api || !driver->handle) {
        throw Error("driver " + DriverName + " refused to start with " + VendorLib);
    }
    if (driver->api->version != DBX_API_VERSION) throw Error("driver speaks another version");
    if (driver->api->createConnection(driver->handle, &connection_) != DBX_OK) {
        connection_ = nullptr;
        throw Error("driver gave no connection");
    }
    driver_ = std::move(driver);
    try {
        PassOptions();
        Check(
            driver_->api->connect(connection_, database.c_str(), Params.Value("USER_NAME").c_str(),
                                  Params.Value("PASSWORD").c_str()),
            "connect");
    } catch (...) {
        Close();
        throw;
    }
    ReadDriverProperties();
    open_ = true;
}

void TSQLConnection::PassOptions() {
    const auto text = [](const std::string& v) { return Trimmed(v); };
    const auto integer = [](const char* key) {
        return [key](const std::string& v) { return Integer(key, v); };
    };
    const std::string isolationKey = DriverName + " TransIsolation";
    const struct {
        DbxOption option;
        std::string key;
        std::function<std::string(const std::string&)> convert;
    } options[] = {
        {DBX_OPTION_HOST_NAME, "HostName", text},
        {DBX_OPTION_ROLE_NAME, "RoleName", text},
        {DBX_OPTION_WAIT_ON_LOCKS, "WaitOnLocks", Boolean},
        {DBX_OPTION_COMMIT_RETAIN, "CommitRetain", Boolean},
        {DBX_OPTION_AUTO_COMMIT, "AutoCommit", Boolean},
        {DBX_OPTION_BLOCKING_MODE, "BlockingMode", Boolean},
        {DBX_OPTION_SERVER_CHARSET, "ServerCharSet", text},
        {DBX_OPTION_TRANS_ISOLATION, isolationKey, Isolation},
        {DBX_OPTION_SQL_DIALECT, "SqlDialect", integer("SqlDialect")},
        {DBX_OPTION_OS_AUTHENTICATION, "OS Authentication", Boolean},
        {DBX_OPTION_SERVER_PORT, "Server Port", text},
        {DBX_OPTION_MULTIPLE_TRANSACTION, "Multiple Transaction", Boolean},
        {DBX_OPTION_TRIM_CHAR, "Trim Char", Boolean},
        {DBX_OPTION_CUSTOM_STRING, "Custom String", text},
        {DBX_OPTION_CONNECTION_TIMEOUT, "Connection Timeout", integer("Connection Timeout")},
        // Ours: how long a row another user holds is waited for.
        {DBX_OPTION_LOCK_TIMEOUT, "Lock Timeout", integer("Lock Timeout")},
    };
    // An unknown option is the driver's to ignore; only a refusal of the connect counts.
    for (const auto& o : options) {
        const std::string value = Params.Value(o.key);
        if (!value.empty())
            driver_->api->setOption(connection_, o.option, o.convert(value).c_str());
    }
    // Checked before connecting, so that a bad value fails the open as the others do.
    const std::string blobSize = Params.Value("BlobSize");
    blobSize_ = blobSize.empty() ? "-1" : Integer("BlobSize", blobSize);
}

void TSQLConnection::ReadDriverProperties() {
    // What the driver says here does not decide anything for this program.
    char value[64];
    const DbxDriverApi& api = *driver_->api;
    api.getProperty(connection_, DBX_PROPERTY_MAX_STATEMENTS, value, sizeof value);
    const std::string user = Trimmed(Params.Value("USER_NAME"));
    if (!user.empty()) api.setOption(connection_, DBX_OPTION_SCHEMA_NAME, user.c_str());
    api.getProperty(connection_, DBX_PROPERTY_QUOTE_CHAR, value, sizeof value);
    api.setOption(connection_, DBX_OPTION_BLOB_SIZE, blobSize_.c_str());
    api.getProperty(connection_, DBX_PROPERTY_SUPPORTS_TRANSACTIONS, value, sizeof value);
    api.getProperty(connection_, DBX_PROPERTY_SUPPORTS_MULTIPLE_TRANSACTIONS, value, sizeof value);
}

void TSQLConnection::Close() {
    if (open_) paramsLoaded_ = false;
    open_ = false;
    if (connection_) driver_->api->freeConnection(connection_);
    connection_ = nullptr;
    driver_.reset();
}

void TSQLConnection::Check(DbxStatus status, const char* what) const {
    if (status == DBX_OK) return;
    std::string text(driver_->api->errorMessage(connection_, nullptr, 0), '\0');
    driver_->api->errorMessage(connection_, text.data(), text.size() + 1);
    throw Error(std::string(what) + ": " + text);
}

DbxConnection* TSQLConnection::OpenConnection() const {
    if (!Connected()) throw Error("not connected");
    return connection_;
}

void TSQLConnection::StartTransaction() {
    Check(driver_->api->startTransaction(OpenConnection()), "start transaction");
}

void TSQLConnection::Commit() { Check(driver_->api->commit(OpenConnection()), "commit"); }

void TSQLConnection::Rollback() { Check(driver_->api->rollback(OpenConnection()), "rollback"); }

std::int64_t TSQLConnection::Execute(const std::string& sql) {
    std::int64_t rows = 0;
    Check(driver_->api->execute(OpenConnection(), sql.c_str(), &rows), "execute");
    return rows;
}

std::vector<std::int64_t> TSQLConnection::QueryIntegers(const std::string& sql,
                                                        std::size_t count) {
    std::vector<std::int64_t> values(count);
    Check(driver_->api->queryIntegers(OpenConnection(), sql.c_str(), values.data(), count),
          "query");
    return values;
}

}  // namespace installer
