#include "sql_connection.h"

#include <charconv>
#include <functional>
#include <optional>

#include "driver_library.h"
#include "file_bytes.h"
#include "installer_error.h"
#include "run_log.h"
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

// What a settings file gave for `section`, for the log: each line, passwords masked.
void LogSettings(RunLog& log, const std::string& path, bool found, const std::string& section,
                 const ParamList& lines) {
    if (!found) {
        log.Write("Arquivo de configuração " + path + ": não encontrado.");
        return;
    }
    if (lines.Count() == 0) {
        log.Write("Arquivo de configuração " + path + ": lido; seção [" + section +
                  "] ausente ou vazia.");
        return;
    }
    log.Write("Arquivo de configuração " + path + ": lido; seção [" + section + "]:");
    for (const std::string& line : lines.Lines()) log.Write("    " + LoggedSetting(line));
}

// A text the driver gives by the C protocol: its length asked first, then the text itself.
template <typename Read>
std::string DriverText(Read read) {
    std::string text(read(nullptr, 0), '\0');
    read(text.data(), text.size() + 1);
    return text;
}

std::string Isolation(const std::string& value) {
    const std::string text = AsciiLower(value);
    if (text == "repeatableread" || text == "dirtyread") return text;
    return "readcommitted";
}

}  // namespace

// The driver made by the library's entry point, freed through its own table.
struct TSQLConnection::Driver {
    const DbxDriverApi* api = nullptr;
    DbxDriver* handle = nullptr;
    ~Driver() {
        if (api && handle) api->freeDriver(handle);
    }
};

template <typename... Parameters, typename... Arguments>
void TSQLConnection::Call(const std::string& what,
                          DbxStatus (*DbxDriverApi::*function)(DbxConnection*, Parameters...),
                          Arguments... arguments) const {
    Check((driver_->api->*function)(connection_, arguments...), what);
}

TSQLConnection::TSQLConnection(std::string executableFolder, RunLog& log)
    : executableFolder_(std::move(executableFolder)),
      log_(log),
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
    if (!FileExists(path)) {
        LogSettings(log_, path, false, connectionName_, {});
        throw Error("settings file not found: " + path);
    }
    Params = SettingsFile::Load(path).Section(connectionName_);
    LogSettings(log_, path, true, connectionName_, Params);
    paramsLoaded_ = true;
}

void TSQLConnection::Open() {
    if (Connected()) return;
    if (LoadParamsOnConnect) LoadParamsFromFile("");

    DriverName = SettingsFile::Load(connectionsFile_).Value(connectionName_, "DriverName");
    if (DriverName.empty()) throw Error("no DriverName for " + connectionName_);
    const std::string driversFile = executableFolder_ + "/" + kDriversFileName;
    const SettingsFile drivers = SettingsFile::Load(driversFile);
    LogSettings(log_, driversFile, FileExists(driversFile), DriverName,
                drivers.Section(DriverName));
    LibraryName = drivers.Value(DriverName, "LibraryName");
    if (LibraryName.empty()) throw Error("no LibraryName for driver " + DriverName);
    VendorLib = Trimmed(drivers.Value(DriverName, "VendorLib"));
    if (VendorLib.empty()) throw Error("no VendorLib for driver " + DriverName);
    GetDriverFunc = drivers.Value(DriverName, "GetDriverFunc");
    const std::string database = Trimmed(Params.Value("Database"));
    if (database.empty()) throw Error("no Database for " + connectionName_);

    if (!library_) {
        library_ = std::make_unique<DriverLibrary>(Trimmed(LibraryName), executableFolder_);
        log_.Write("Biblioteca do driver carregada: " + library_->Path());
    }
    const DbxGetDriverFunc entry = library_->EntryPoint(Trimmed(GetDriverFunc));

    auto driver = std::make_unique<Driver>();
    const std::string errorResourceFile = Trimmed(Params.Value("ErrorResourceFile"));
    const DbxStatus started =
        entry(VendorLib.c_str(), errorResourceFile.c_str(), &driver->api, &driver->handle);
    const bool current = driver->api && driver->api->version == DBX_API_VERSION;
    if (started != DBX_OK) {
        // A driver that can say why it did not start (its client would not load, say) leaves
        // the reason in a driver of its own.
        const std::string reason =
            current && driver->handle ? DriverText([&](char* buffer, std::size_t size) {
                return driver->api->driverErrorMessage(driver->handle, buffer, size);
            })
                                      : "driver status " + std::to_string(started);
        throw Error("driver " + DriverName + " with " + VendorLib + ": " + reason);
    }
    if (!driver->api || !driver->handle) throw Error("driver " + DriverName + " gave no table");
    if (!current) throw Error("driver speaks another version");
    LogClientLibrary();
    DbxConnection* connection = nullptr;
    Check(driver->api->createConnection(driver->handle, &connection), "create connection");
    driver_ = std::move(driver);
    connection_ = connection;
    try {
        PassOptions();
        Call("connect", &DbxDriverApi::connect, database.c_str(),
             Params.Value("USER_NAME").c_str(), Params.Value("PASSWORD").c_str());
        ReadDriverProperties();
    } catch (...) {
        Close();
        throw;
    }
    open_ = true;
    log_.Write("Conectado ao banco de dados " + database + ".");
}

void TSQLConnection::LogClientLibrary() const {
    const std::optional<std::string> path = LoadedLibraryPath(VendorLib);
    log_.Write(path ? "Biblioteca cliente carregada pelo driver: " + *path
                    : "Biblioteca cliente " + VendorLib +
                          ": carregada pelo driver, mas não achada entre as bibliotecas do "
                          "processo.");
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
    // A value the driver refuses fails the open: running on its default instead would do
    // something other than what the settings say.
    for (const auto& o : options) {
        const std::string value = Params.Value(o.key);
        if (!value.empty()) SetOption(o.key, o.option, o.convert(value));
    }
    // Checked before connecting, so that a bad value fails the open as the others do.
    const std::string blobSize = Params.Value("BlobSize");
    blobSize_ = blobSize.empty() ? "-1" : Integer("BlobSize", blobSize);
}

void TSQLConnection::SetOption(const std::string& key, DbxOption option,
                               const std::string& value) {
    Call(key, &DbxDriverApi::setOption, option, value.c_str());
}

void TSQLConnection::ReadDriverProperties() {
    // What the driver answers to the first four decides nothing for this program, but a driver
    // that cannot answer at all is not one to write through.
    char value[64];
    const auto ask = [&](DbxProperty property) {
        Call("property", &DbxDriverApi::getProperty, property, value, sizeof value);
    };
    ask(DBX_PROPERTY_MAX_STATEMENTS);
    const std::string user = Trimmed(Params.Value("USER_NAME"));
    if (!user.empty()) SetOption("schema", DBX_OPTION_SCHEMA_NAME, user);
    ask(DBX_PROPERTY_QUOTE_CHAR);
    SetOption("BlobSize", DBX_OPTION_BLOB_SIZE, blobSize_);
    ask(DBX_PROPERTY_SUPPORTS_TRANSACTIONS);
    ask(DBX_PROPERTY_SUPPORTS_MULTIPLE_TRANSACTIONS);
    // This one decides how long a conflict over a row is tried again.
    ask(DBX_PROPERTY_LOCK_WAIT);
    int seconds = 0;
    const std::string_view wait(value);
    const auto [end, error] = std::from_chars(wait.data(), wait.data() + wait.size(), seconds);
    if (wait.empty() || error != std::errc() || end != wait.data() + wait.size() || seconds < 0) {
        throw Error("driver gave no lock wait: '" + std::string(wait) + "'");
    }
    lockWait_ = std::chrono::seconds(seconds);
}

void TSQLConnection::Close() {
    if (open_) paramsLoaded_ = false;
    open_ = false;
    if (connection_) driver_->api->freeConnection(connection_);
    connection_ = nullptr;
    driver_.reset();
}

void TSQLConnection::Check(DbxStatus status, const std::string& what) const {
    if (status == DBX_OK) return;
    // Before a connection exists the driver has no text to give, only the status.
    if (!connection_) throw Error(what + ": driver status " + std::to_string(status));
    const std::string text = DriverText([&](char* buffer, std::size_t size) {
        return driver_->api->errorMessage(connection_, buffer, size);
    });
    if (status == DBX_CONFLICT) throw RowConflict(what + ": " + text);
    throw Error(what + ": " + text);
}

void TSQLConnection::RequireOpen() const {
    if (!Connected()) throw Error("not connected");
}

void TSQLConnection::StartTransaction() {
    RequireOpen();
    Call("start transaction", &DbxDriverApi::startTransaction);
}

void TSQLConnection::Commit() {
    RequireOpen();
    Call("commit", &DbxDriverApi::commit);
}

void TSQLConnection::Rollback() {
    RequireOpen();
    Call("rollback", &DbxDriverApi::rollback);
}

std::int64_t TSQLConnection::Execute(const std::string& sql) {
    RequireOpen();
    std::int64_t rows = 0;
    Call("execute", &DbxDriverApi::execute, sql.c_str(), &rows);
    return rows;
}

std::vector<std::int64_t> TSQLConnection::QueryIntegers(const std::string& sql,
                                                        std::size_t count) {
    RequireOpen();
    std::vector<std::int64_t> values(count);
    Call("query", &DbxDriverApi::queryIntegers, sql.c_str(), values.data(), count);
    return values;
}

}  // namespace installer
