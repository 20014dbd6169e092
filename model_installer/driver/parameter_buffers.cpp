#include "parameter_buffers.h"

#include <ibase.h>

#include <cctype>
#include <cstdint>
#include <limits>

#include "driver_error.h"

namespace dbxfb {
namespace {

// Items of a parameter buffer: a tag, a one-byte length, then the value.
class ParameterBuffer {
  public:
    explicit ParameterBuffer(char version) : bytes_{version} {}

    void AddText(char tag, std::string_view what, std::string_view value) {
        if (value.empty()) return;
        if (value.size() > std::numeric_limits<unsigned char>::max()) {
            throw DriverError(DBX_BAD_ARGUMENT, std::string(what) + " tem mais de 255 bytes");
        }
        bytes_.push_back(tag);
        bytes_.push_back(static_cast<char>(value.size()));
        bytes_.insert(bytes_.end(), value.begin(), value.end());
    }

    // A transaction's items that are a tag alone.
    void AddFlag(char tag) { bytes_.push_back(tag); }

    // Numbers go least significant byte first, whatever the machine's byte order.
    void AddNumber(char tag, std::uint32_t value) {
        bytes_.push_back(tag);
        bytes_.push_back(4);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<char>(value >> shift));
        }
    }

    std::vector<char> Take() { return std::move(bytes_); }

  private:
    std::vector<char> bytes_;
};

// "host:path" and "host/port:path" name a server; "C:\path" is a local Windows file.
bool NamesServer(std::string_view database) {
    const std::size_t colon = database.find(':');
    if (colon == std::string_view::npos) return false;
    const bool driveLetter = colon == 1 && std::isalpha(static_cast<unsigned char>(database[0]));
    return !driveLetter;
}

}  // namespace

std::string AttachTarget(const ConnectionSettings& settings, std::string_view database) {
    // A port alone does not make a remote database: Firebird needs a host to send it to.
    if (settings.host.empty() || NamesServer(database)) return std::string(database);
    // An IPv6 address has colons of its own, which the brackets keep apart from the path's.
    std::string target =
        settings.host.find(':') == std::string::npos ? settings.host : "[" + settings.host + "]";
    if (!settings.port.empty()) target += "/" + settings.port;
    return target + ":" + std::string(database);
}

std::vector<char> AttachParameters(const ConnectionSettings& settings, std::string_view target,
                                   std::string_view user, std::string_view password) {
    ParameterBuffer buffer(isc_dpb_version1);
    buffer.AddText(isc_dpb_user_name, "o nome do usuário", user);
    buffer.AddText(isc_dpb_password, "a senha", password);
    buffer.AddText(isc_dpb_sql_role_name, "o papel (RoleName)", settings.role);
    buffer.AddText(isc_dpb_lc_ctype, "o conjunto de caracteres (ServerCharSet)", settings.charset);
    buffer.AddNumber(isc_dpb_sql_dialect, settings.sqlDialect);
    // A local database has no server to wait for. Given the item all the same, the embedded
    // engine was seen to keep SIGTERM and SIGINT from ending the program.
    if (settings.connectTimeoutSeconds > 0 && NamesServer(target)) {
        buffer.AddNumber(isc_dpb_connect_timeout, settings.connectTimeoutSeconds);
    }
    return buffer.Take();
}

std::vector<char> TransactionParameters(const ConnectionSettings& settings) {
    ParameterBuffer buffer(isc_tpb_version3);
    buffer.AddFlag(isc_tpb_write);
    if (settings.isolation == Isolation::kRepeatableRead) {
        buffer.AddFlag(isc_tpb_concurrency);
    } else {
        // rec_version: read the last committed version of a row instead of waiting for its
        // writer, as readers of other databases expect from read committed.
        buffer.AddFlag(isc_tpb_read_committed);
        buffer.AddFlag(isc_tpb_rec_version);
    }
    if (settings.waitOnLocks) {
        buffer.AddFlag(isc_tpb_wait);
        buffer.AddNumber(isc_tpb_lock_timeout, settings.lockTimeoutSeconds);
    } else {
        buffer.AddFlag(isc_tpb_nowait);
    }
    return buffer.Take();
}

}  // namespace dbxfb
