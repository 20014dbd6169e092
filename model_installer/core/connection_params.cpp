#include "connection_params.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "installer_error.h"
#include "run_log.h"
#include "text.h"

namespace installer {
namespace {

using Value = std::variant<std::string, std::int32_t>;

// What a checked key holds, for the message that refuses its value: "dialeto SQL inválido:
// '4' (SqlDialect deve ser 1 ou 3)".
struct Meaning {
    const char* refused;  // "dialeto SQL inválido"
    const char* allowed;  // "1 ou 3"
};

[[noreturn]] void Refuse(std::string_view key, std::string_view value, const Meaning& meaning) {
    throw Error(std::string(meaning.refused) + ": '" + LoggedValue(value) + "' (" +
                std::string(key) + " deve ser " + meaning.allowed + ")");
}

// A decimal integer with an optional sign, "+" included, as technicians write it.
std::int32_t Integer(std::string_view key, std::string_view value, const Meaning& meaning) {
    std::string_view digits = value;
    if (digits.starts_with('+') && !digits.substr(1).starts_with('-')) digits.remove_prefix(1);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        Refuse(key, value, meaning);
    }
    return number;
}

std::int32_t Within(std::string_view key, std::string_view value, std::int32_t lowest,
                    std::int32_t highest, const Meaning& meaning) {
    const std::int32_t number = Integer(key, value, meaning);
    if (number < lowest || number > highest) Refuse(key, value, meaning);
    return number;
}

Value Text(std::string_view, std::string_view value) { return std::string(value); }

Value Flag(std::string_view, std::string_view value) { return AsciiUpper(value) == "TRUE" ? 1 : 0; }

Value IsolationLevel(std::string_view, std::string_view value) {
    const std::string text = AsciiLower(value);
    if (text == "repeatableread") return DBX_ISOLATION_REPEATABLE_READ;
    if (text == "dirtyread") return DBX_ISOLATION_DIRTY_READ;
    return DBX_ISOLATION_READ_COMMITTED;
}

// Dialect 2 only serves a client moving a database between the two others; the product's
// databases are in 1 or 3.
Value Dialect(std::string_view key, std::string_view value) {
    constexpr Meaning kDialect = {"dialeto SQL inválido", "1 ou 3"};
    const std::int32_t dialect = Within(key, value, 1, 3, kDialect);
    if (dialect == 2) Refuse(key, value, kDialect);
    return dialect;
}

Value Seconds(std::string_view key, std::string_view value) {
    return Within(
        key, value, 0, INT32_MAX,
        {"tempo de espera da conexão inválido", "um número de segundos, de 0 a 2147483647"});
}

// Firebird keeps the lock time-out in 16 bits, and 0 would not wait at all.
Value LockSeconds(std::string_view key, std::string_view value) {
    return Within(key, value, 1, 32767,
                  {"tempo de espera por uma linha bloqueada inválido",
                   "um número de segundos, de 1 a 32767"});
}

// Firebird takes a port number or a service name; anything else would break the attach string.
Value Port(std::string_view key, std::string_view value) {
    if (!std::all_of(value.begin(), value.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        })) {
        Refuse(key, value,
               {"porta do servidor inválida", "um número de porta ou um nome de serviço"});
    }
    return std::string(value);
}

struct OptionRule {
    const char* key;  // after the driver's name and a blank, where driverKey says so
    bool driverKey;
    DbxOption option;
    Value (*check)(std::string_view key, std::string_view value);
};

// In the order the driver is given them.
constexpr OptionRule kOptionRules[] = {
    {"HostName", false, DBX_OPTION_HOST_NAME, Text},
    {"RoleName", false, DBX_OPTION_ROLE_NAME, Text},
    {"WaitOnLocks", false, DBX_OPTION_WAIT_ON_LOCKS, Flag},
    {"CommitRetain", false, DBX_OPTION_COMMIT_RETAIN, Flag},
    {"AutoCommit", false, DBX_OPTION_AUTO_COMMIT, Flag},
    {"BlockingMode", false, DBX_OPTION_BLOCKING_MODE, Flag},
    {"ServerCharSet", false, DBX_OPTION_SERVER_CHARSET, Text},
    {"TransIsolation", true, DBX_OPTION_TRANS_ISOLATION, IsolationLevel},
    {"SqlDialect", false, DBX_OPTION_SQL_DIALECT, Dialect},
    {"OS Authentication", false, DBX_OPTION_OS_AUTHENTICATION, Flag},
    {"Server Port", false, DBX_OPTION_SERVER_PORT, Port},
    {"Multiple Transaction", false, DBX_OPTION_MULTIPLE_TRANSACTION, Flag},
    {"Trim Char", false, DBX_OPTION_TRIM_CHAR, Flag},
    {"Custom String", false, DBX_OPTION_CUSTOM_STRING, Text},
    {"Connection Timeout", false, DBX_OPTION_CONNECTION_TIMEOUT, Seconds},
    // Ours: how long a row another user holds is waited for.
    {"Lock Timeout", false, DBX_OPTION_LOCK_TIMEOUT, LockSeconds},
};

}  // namespace

// The settings reader has trimmed every value already. An empty section is named as such: that
// is the cause, not the first key it lacks.
ConnectionParams CheckConnectionParams(const std::string& connectionName,
                                       const ParamList& section) {
    const std::string where = "na seção [" + connectionName + "] de dbxconnections.ini";
    if (section.Count() == 0) {
        throw Error("seção [" + connectionName + "] ausente ou vazia em dbxconnections.ini");
    }
    ConnectionParams params;
    params.driverName = section.Value("DriverName");
    if (params.driverName.empty()) throw Error("DriverName ausente ou vazio " + where);
    params.database = section.Value("Database");
    if (params.database.empty()) throw Error("Database ausente ou vazio " + where);
    params.userName = section.Value("USER_NAME");
    params.password = section.Value("PASSWORD");
    params.errorResourceFile = section.Value("ErrorResourceFile");
    for (const OptionRule& rule : kOptionRules) {
        const std::string key =
            rule.driverKey ? params.driverName + " " + rule.key : std::string(rule.key);
        const std::string value = section.Value(key);
        if (!value.empty()) params.options.push_back({rule.option, rule.check(key, value)});
    }
    const std::string blobSize = section.Value("BlobSize");
    if (!blobSize.empty()) {
        params.blobSize =
            Integer("BlobSize", blobSize, {"tamanho de blob inválido", "um número inteiro"});
    }
    return params;
}

DriverParams CheckDriverParams(const std::string& driverName, const ParamList& section) {
    if (section.Count() == 0) {
        throw Error("seção [" + driverName + "] ausente ou vazia em dbxdrivers.ini");
    }
    const std::string where = "na seção [" + driverName + "] de dbxdrivers.ini";
    DriverParams params{section.Value("LibraryName"), section.Value("VendorLib"),
                        section.Value("GetDriverFunc")};
    if (params.libraryName.empty()) throw Error("LibraryName ausente ou vazio " + where);
    if (params.vendorLib.empty()) throw Error("VendorLib ausente ou vazio " + where);
    return params;
}

}  // namespace installer
