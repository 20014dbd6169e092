#pragma once

#include <optional>
#include <string>

#include "sql_connection.h"

namespace installer {

// Holds the one database connection.
class TDM {
  public:
    TDM(const std::string& executableFolder, RunLog& log);

    // Opens SQLConnection1 with the settings beside the executable. Returns why it could not;
    // nothing once it is open. Telling the user is the start-up's part.
    std::optional<std::string> DataModuleCreate();

    TSQLConnection SQLConnection1;

  private:
    std::string executableFolder_;
};

}  // namespace installer
