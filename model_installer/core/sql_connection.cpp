#include "sql_connection.h"

#include "client_library_search.h"
#include "driver_library.h"
#include "executable_path.h"
#include "installer_error.h"
#include "run_log.h"
#include "settings_file.h"

namespace installer {
namespace {

constexpr const char* kDriversFileName = "dbxdrivers.ini";

// The lines of `section` of the settings file at `path`, read once; the log is told how the file
// reads and what the lines are, passwords masked. Throws when the file cannot be read.
ParamList ReadSettings(RunLog& log, const std::string& path, const std::string& section) {
    FileRead read = FileRead::kRead;
    SettingsFile settings = SettingsFile::Load(path, &read);
    const std::string file = "Arquivo de configuração " + path + ": ";
    if (read == FileRead::kNotFound) {
        log.Write(file + "não encontrado.");
        throw Error("arquivo de configuração não encontrado: " + path);
    }
    if (read == FileRead::kFailed) {
        log.Write(file + "não pôde ser lido.");
        throw Error("não foi possível ler o arquivo de configuração " + path);
    }
    const std::string encoding = EncodingName(settings.Encoding());
    ParamList lines = std::move(settings).Section(section);
    if (lines.Count() == 0) {
        log.Write(file + "lido como " + encoding + "; seção [" + section + "] ausente ou vazia.");
        return lines;
    }
    log.Write(file + "lido como " + encoding + "; seção [" + section + "]:");
    for (const std::string& line : lines.Lines()) log.Write("    " + LoggedSetting(line));
    return lines;
}

void LogClientLibrary(RunLog& log, const std::string& client) {
    const std::optional<std::string> path = LoadedLibraryPath(client);
    log.Write(path ? "Biblioteca cliente carregada pelo driver: " + *path
                   : "Biblioteca cliente " + client +
                         ": carregada pelo driver, mas não achada entre as bibliotecas do "
                         "processo.");
}

// A text the driver gives by the C protocol: its length asked first, then the text itself.
template <typename Read>
std::string DriverText(Read read) {
    std::string text(read(nullptr, 0), '\0');
    read(text.data(), text.size() + 1);
    return text;
}

}  // namespace

// What an open connection holds: the driver library, the driver it made and the connection that
// driver gave, each freed before what made it. Every status the driver returns is checked here.
class TSQLConnection::Link {
  public:
    // Throws installer::Error when the library will not load.
    Link(const std::string& libraryName, const std::string& executableFolder)
        : library_(libraryName, executableFolder) {}
    ~Link() {
        if (connection_) api_->freeConnection(connection_);
        if (api_ && driver_) api_->freeDriver(driver_);
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    std::string LibraryPath() const { return library_.Path(); }
    // Calls the library's entry point named in `driver` for a driver on the client library
    // `client`.
    void StartDriver(const std::string& driverName, const DriverParams& driver,
                     const std::string& client, const std::string& errorResourceFile);
    // Asks the driver for a connection, sets its options, connects and reads what the connection
    // needs to know of the driver.
    void Connect(const ConnectionParams& params);
    std::chrono::seconds LockWait() const { return lockWait_; }

    // Calls one of the driver's functions on the connection and checks its status.
    template <typename... Parameters, typename... Arguments>
    void Call(const std::string& what,
              DbxStatus (*DbxDriverApi::*function)(DbxConnection*, Parameters...),
              Arguments... arguments) const {
        Check((api_->*function)(connection_, arguments...), what);
    }

  private:
    // Anything but DBX_OK throws installer::Error with `what` and the driver's text, RowConflict
    // for DBX_CONFLICT.
    void Check(DbxStatus status, const std::string& what) const;
    void SetOption(const DriverOption& option);
    std::int32_t NumberProperty(DbxProperty property);

    DriverLibrary library_;
    const DbxDriverApi* api_ = nullptr;
    DbxDriver* driver_ = nullptr;
    DbxConnection* connection_ = nullptr;
    std::chrono::seconds lockWait_{0};
};

void TSQLConnection::Link::StartDriver(const std::string& driverName, const DriverParams& driver,
                                       const std::string& client,
                                       const std::string& errorResourceFile) {
    const DbxGetDriverFunc entry = library_.EntryPoint(driver.getDriverFunc);
    const DbxStatus started = entry(client.c_str(), errorResourceFile.c_str(), &api_, &driver_);
    const bool current = api_ && api_->version == DBX_API_VERSION;
    if (started != DBX_OK) {
        // A driver that can say why it did not start (its client would not load, say) leaves
        // the reason in a driver of its own.
        const std::string reason = current && driver_
                                       ? DriverText([&](char* buffer, std::size_t size) {
                                             return api_->driverErrorMessage(driver_, buffer, size);
                                         })
                                       : "estado " + std::to_string(started) + " do driver";
        throw Error("o driver " + driverName + " não iniciou com a biblioteca cliente " + client +
                    ": " + reason);
    }
    if (!api_ || !driver_) {
        throw Error("o driver " + driverName + " não deu a sua tabela de funções");
    }
    if (!current) {
        throw Error("o driver " + driverName + " fala a versão " + std::to_string(api_->version) +
                    " da interface, não a " + std::to_string(DBX_API_VERSION));
    }
}

void TSQLConnection::Link::Connect(const ConnectionParams& params) {
    Check(api_->createConnection(driver_, &connection_), "criar a conexão");
    // A value the driver refuses fails the open: running on its default instead would do
    // something other than what the settings say.
    for (const DriverOption& option : params.options) SetOption(option);
    Call("conectar", &DbxDriverApi::connect, params.database.c_str(), params.userName.c_str(),
         params.password.c_str());
    // What the driver answers to the first four decides nothing for this program, but a driver
    // that cannot answer at all is not one to write through.
    NumberProperty(DBX_PROPERTY_MAX_STATEMENTS);
    if (!params.userName.empty()) SetOption({DBX_OPTION_SCHEMA_NAME, params.userName});
    char quote[64];
    Call("ler a propriedade " + std::to_string(DBX_PROPERTY_QUOTE_CHAR),
         &DbxDriverApi::getTextProperty, DBX_PROPERTY_QUOTE_CHAR, quote, sizeof quote);
    SetOption({DBX_OPTION_BLOB_SIZE, params.blobSize});
    NumberProperty(DBX_PROPERTY_SUPPORTS_TRANSACTIONS);
    NumberProperty(DBX_PROPERTY_SUPPORTS_MULTIPLE_TRANSACTIONS);
    // This one decides how long a conflict over a row is tried again.
    const std::int32_t seconds = NumberProperty(DBX_PROPERTY_LOCK_WAIT);
    if (seconds < 0) {
        throw Error("o driver deu uma espera negativa por linhas bloqueadas: " +
                    std::to_string(seconds));
    }
    lockWait_ = std::chrono::seconds(seconds);
}

void TSQLConnection::Link::SetOption(const DriverOption& option) {
    const std::string what = "definir a opção " + std::to_string(option.option);
    if (const auto* text = std::get_if<std::string>(&option.value)) {
        Call(what, &DbxDriverApi::setTextOption, option.option, text->c_str());
    } else {
        Call(what, &DbxDriverApi::setNumberOption, option.option,
             std::get<std::int32_t>(option.value));
    }
}

std::int32_t TSQLConnection::Link::NumberProperty(DbxProperty property) {
    std::int32_t value = 0;
    Call("ler a propriedade " + std::to_string(property), &DbxDriverApi::getNumberProperty,
         property, &value);
    return value;
}

void TSQLConnection::Link::Check(DbxStatus status, const std::string& what) const {
    if (status == DBX_OK) return;
    const std::string failed = "falha ao " + what + ": ";
    // Before a connection exists the driver has no text to give, only the status.
    if (!connection_) throw Error(failed + "estado " + std::to_string(status) + " do driver");
    const std::string text = DriverText([&](char* buffer, std::size_t size) {
        return api_->errorMessage(connection_, buffer, size);
    });
    if (status == DBX_CONFLICT) throw RowConflict(failed + text);
    throw Error(failed + text);
}

TSQLConnection::TSQLConnection(std::string executableFolder, RunLog& log)
    : executableFolder_(std::move(executableFolder)), log_(log) {}

TSQLConnection::~TSQLConnection() = default;

void TSQLConnection::LoadParamsFromFile(const std::string& file) {
    if (ConnectionName.empty()) throw Error("nenhum nome de conexão");
    params_ = CheckConnectionParams(ConnectionName, ReadSettings(log_, file, ConnectionName));
}

void TSQLConnection::Open() {
    if (Connected()) return;
    if (!params_) throw Error("parâmetros de " + ConnectionName + " não carregados");
    const ConnectionParams& params = *params_;
    const std::string driversFile = platform::PathInFolder(executableFolder_, kDriversFileName);
    const DriverParams driver =
        CheckDriverParams(params.driverName, ReadSettings(log_, driversFile, params.driverName));
    // Made whole before it is kept: a failure on the way frees what was made so far.
    auto link = std::make_unique<Link>(driver.libraryName, executableFolder_);
    log_.Write("Biblioteca do driver carregada: " + link->LibraryPath());
    // Looked for here, where each place tried can be told; the driver is given what was found.
    const std::string client = FindClientLibrary(driver.vendorLib, executableFolder_, log_);
    link->StartDriver(params.driverName, driver, client, params.errorResourceFile);
    LogClientLibrary(log_, client);
    link->Connect(params);
    link_ = std::move(link);
    log_.WriteOutcome("Conectado ao banco de dados " + LoggedValue(params.database) + ".");
}

std::chrono::seconds TSQLConnection::LockWait() const {
    return link_ ? link_->LockWait() : std::chrono::seconds(0);
}

TSQLConnection::Link& TSQLConnection::OpenLink() const {
    if (!link_) throw Error("sem conexão com o banco de dados");
    return *link_;
}

void TSQLConnection::StartTransaction() {
    OpenLink().Call("iniciar a transação", &DbxDriverApi::startTransaction);
}

void TSQLConnection::Commit() { OpenLink().Call("confirmar a transação", &DbxDriverApi::commit); }

void TSQLConnection::Rollback() {
    OpenLink().Call("desfazer a transação", &DbxDriverApi::rollback);
}

std::int64_t TSQLConnection::Execute(const std::string& sql) {
    std::int64_t rows = 0;
    OpenLink().Call("executar o comando", &DbxDriverApi::execute, sql.c_str(), &rows);
    return rows;
}

std::vector<std::int64_t> TSQLConnection::QueryIntegers(const std::string& sql, std::size_t count) {
    std::vector<std::int64_t> values(count);
    OpenLink().Call("consultar", &DbxDriverApi::queryIntegers, sql.c_str(), values.data(), count);
    return values;
}

}  // namespace installer
