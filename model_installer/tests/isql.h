#pragma once

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "temp_folder.h"

// Runs `sql` through isql-fb as SYSDBA, on `database` when given, and returns what it printed.
// A separate process, it witnesses what reached the file; embedded, it can open the file only
// once every other process has let go of it.
inline std::string Isql(const TempFolder& folder, const std::string& sql,
                        const std::string& database = "") {
    const std::string script = folder / "script.sql";
    WriteBytes(script, sql);
    const std::string command = "isql-fb -q -b -user SYSDBA -ch UTF8 -i '" + script + "' " +
                                (database.empty() ? "" : "'" + database + "'") + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("isql-fb did not start");
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    if (::pclose(pipe) != 0) throw std::runtime_error("isql-fb failed: " + output);
    return output;
}

// The rows a one-column query gives, one line each, without trailing blanks.
inline std::vector<std::string> IsqlRows(const TempFolder& folder, const std::string& query,
                                         const std::string& database) {
    std::istringstream output(Isql(folder, "SET HEADING OFF; " + query, database));
    std::vector<std::string> rows;
    for (std::string line; std::getline(output, line);) {
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) rows.push_back(line);
    }
    return rows;
}
