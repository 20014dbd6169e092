// Opens the connection of an installation folder as far as the settings files take it: the
// parameters from dbxconnections.ini, checked, then dbxdrivers.ini. The driver
// library named there need not exist. Run by bench/settings_file.sh; not a test.
#include <chrono>
#include <cstdio>
#include <exception>

#include "run_log.h"
#include "sql_connection.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    installer::RunLog nowhere;
    installer::TSQLConnection connection(argv[1], nowhere);
    connection.ConnectionName = "QuilvaneConnection";
    try {
        connection.LoadParamsFromFile(std::string(argv[1]) + "/dbxconnections.ini");
        connection.Open();
    } catch (const std::exception&) {
        // The driver library is not there: the settings are read by now.
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const auto& params = connection.Params();
    std::printf("%zu options, Database=%s, %.2f s\n", params ? params->options.size() : 0,
                params ? params->database.c_str() : "(none)", took.count());
}
