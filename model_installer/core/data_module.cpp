/*
 * Opens the program's one connection and turns a failure into text for the caller.
 */
#include "data_module.h"

#include "executable_path.h"

namespace installer {

// SQLConnection1 is declared first and so built first: it must take the parameter, not
// executableFolder_.
TDM::TDM(const std::string& executableFolder, RunLog& log)
    : SQLConnection1(executableFolder, log), executableFolder_(executableFolder) {}

std::optional<std::string> TDM::DataModuleCreate() {
    try {
        SQLConnection1.ConnectionName = "QuilvaneConnection";
        SQLConnection1.LoadParamsFromFile(
            platform::PathInFolder(executableFolder_, "dbxconnections.ini"));
        SQLConnection1.Open();
        return std::nullopt;
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace installer
