// Any bytes as the connection's settings, opened against the recording driver: opening must not
// crash, and no option reaches the driver with an empty value, as the driver boundary promises
// that a setting left empty is not passed at all.
#include <dlfcn.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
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

const Fixture& TheFixture() {
    static const Fixture fixture;
    return fixture;
}

void OpenConnection(const std::string& folder) {
    installer::RunLog nowhere;
    installer::TSQLConnection connection(folder, nowhere);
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
        if (!call.starts_with("option ")) continue;
        const std::size_t equals = call.find('=');
        Require(equals != std::string::npos && equals + 1 < call.size(),
                "no option reaches the driver with an empty value");
    }
    return 0;
}
