// Any bytes as the connection's settings, opened against the recording driver: opening must not
// crash, no text option reaches the driver empty, as the driver boundary promises that a setting
// left empty is not passed at all, and every number reaches it within the bounds the settings are
// checked against.
#include <dlfcn.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "run_log.h"
#include "scratch_folder.h"
#include "sql_connection.h"

namespace {

constexpr std::string_view kConnectionsFileName = "dbxconnections.ini";
constexpr std::string_view kCallsFileName = "calls.log";

// The input is the section's body. The driver's name comes first, where a later one cannot
// override it, and a database comes last, where an earlier one wins: so most inputs reach the
// driver, and the database named in an input still counts.
constexpr std::string_view kSectionStart = "[QuilvaneConnection]\nDriverName=Interbase\n";
constexpr std::string_view kDatabaseFallback = "\nDatabase=db.fdb\n";

class Fixture {
  public:
    Fixture() : driverKeptLoaded_(::dlopen(RECORDING_DRIVER, RTLD_NOW | RTLD_LOCAL)) {
        Require(driverKeptLoaded_ != nullptr, "the recording driver loads");
        folder_.Write("dbxdrivers.ini", "[Interbase]\nLibraryName=" RECORDING_DRIVER
                                        "\nVendorLib=client.so\n"
                                        "GetDriverFunc=getSQLDriverINTERBASE\n");
        ::setenv("RECORDING_DRIVER_LOG", (folder_ / kCallsFileName).c_str(), 1);
    }
    ~Fixture() { ::dlclose(driverKeptLoaded_); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    const ScratchFolder& folder() const { return folder_; }

  private:
    ScratchFolder folder_;
    // Held for the whole process, so that each run's load of the driver is a reference count
    // instead of a load from disk.
    void* driverKeptLoaded_;
};

// The bounds the connection checks each number option against.
bool WithinBounds(int option, long long number) {
    switch (option) {
        case DBX_OPTION_SQL_DIALECT:
            return number == 1 || number == 3;
        case DBX_OPTION_CONNECTION_TIMEOUT:
            return number >= 0 && number <= INT32_MAX;
        case DBX_OPTION_LOCK_TIMEOUT:
            return number >= 1 && number <= 32767;
        case DBX_OPTION_TRANS_ISOLATION:
            return number >= DBX_ISOLATION_READ_COMMITTED && number <= DBX_ISOLATION_DIRTY_READ;
        case DBX_OPTION_BLOB_SIZE:
            return number >= INT32_MIN && number <= INT32_MAX;
        default:  // the flags
            return number == 0 || number == 1;
    }
}

const Fixture& TheFixture() {
    static const Fixture fixture;
    return fixture;
}

void OpenConnection(const std::string& folder) {
    installer::RunLog nowhere;
    installer::TSQLConnection connection(folder, nowhere);
    connection.ConnectionName = "QuilvaneConnection";
    try {
        connection.LoadParamsFromFile(folder + "/" + std::string(kConnectionsFileName));
        connection.Open();
    } catch (const std::exception&) {
        // Refusing settings made of noise is the connection's job; only how it refuses counts.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFolder& folder = TheFixture().folder();
    std::string settings(kSectionStart);
    settings.append(reinterpret_cast<const char*>(data), size);
    settings += kDatabaseFallback;
    folder.Write(kConnectionsFileName, settings);
    folder.Write(kCallsFileName, "");

    OpenConnection(folder.path());

    std::istringstream calls(folder.Read(kCallsFileName));
    for (std::string call; std::getline(calls, call);) {
        // "option N='text'" or "option N=number", as the recording driver writes them.
        int option = 0;
        long long number = 0;
        const std::size_t text = call.find("='");
        if (call.starts_with("option ") && text != std::string::npos) {
            Require(call.size() > text + 3, "no option reaches the driver with an empty text");
        } else if (std::sscanf(call.c_str(), "option %d=%lld", &option, &number) == 2) {
            Require(WithinBounds(option, number), "every number is within its option's bounds");
        }
    }
    return 0;
}
