#pragma once

#include <string>

#include "exit_status.h"
#include "sql_connection.h"

namespace installer {

// What the installer needs of the screen and the speaker, so that the start can run without them.
class UserInterface {
  public:
    virtual ~UserInterface() = default;
    virtual void Beep() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // Asks the application to end, with `exitStatus`, once the code now running has returned.
    virtual void RequestEnd(int exitStatus) = 0;
};

inline constexpr const char* kDatabaseNotFound = "       ERRO - Banco de Dados NÃO LOCALIZADO !   ";

// Holds the one database connection. Creating it connects with the settings beside the
// executable; any failure tells the user the database was not found and asks the program to end,
// and the run's log why.
class TDM {
  public:
    TDM(const std::string& executableFolder, UserInterface& user, RunLog& log);

    TSQLConnection SQLConnection1;

  private:
    void DataModuleCreate();

    std::string executableFolder_;
    UserInterface& user_;
};

}  // namespace installer
