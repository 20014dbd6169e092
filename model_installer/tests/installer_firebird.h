#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "isql.h"
#include "temp_folder.h"
#include "test_run_log.h"

// A folder laid out as an installation: the driver library and its dbxdrivers.ini as the build
// made them, a product database with a MODELO table, and a dbxconnections.ini naming it; and the
// run's log, in the same folder.
class InstalledOnFirebird {
  public:
    InstalledOnFirebird() {
        const std::filesystem::path built = std::filesystem::path(DBXFB_LIBRARY).parent_path();
        std::filesystem::copy_file(DBXFB_LIBRARY, folder / "libdbxfb.so");
        std::filesystem::copy_file(built / "dbxdrivers.ini", folder / "dbxdrivers.ini");
        WriteBytes(folder / "dbxconnections.ini",
                   "[QuilvaneConnection]\nDriverName=Interbase\n"
                   "Database=" +
                       database + "\nUser_Name=SYSDBA\n");
    }

    void CreateDatabase(const std::string& tables) {
        Isql(folder, "CREATE DATABASE '" + database + "' DEFAULT CHARACTER SET WIN1252;" + tables +
                         "COMMIT;");
    }

    // MODELO as "EQUIP|CODIGO" lines, by code, then name.
    std::vector<std::string> Models() { return ModelsOf(database); }
    std::vector<std::string> ModelsOf(const std::string& name) {
        return IsqlRows(folder, "SELECT EQUIP || '|' || CODIGO FROM MODELO ORDER BY CODIGO, EQUIP;",
                        name);
    }

    std::string Folder() const { return folder.path().string(); }
    std::string LogText() const { return ReadBytes(log.Path()); }

    TempFolder folder;
    const std::string database = folder / "quilvane.fdb";
    installer::RunLog log = TestRunLog(Folder());
};

// What scripts/firebird-test-server wrote of the server it started: host, port, password, folder.
inline std::map<std::string, std::string> ReadServerEnv(const std::string& path) {
    std::map<std::string, std::string> env;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) env[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return env;
}

// A database of the installation's own on a test server, with MODELO, named in its
// dbxconnections.ini together with the server's host, port and login.
class ServerDatabase {
  public:
    ServerDatabase(InstalledOnFirebird& installed, const std::string& envPath,
                   const std::string& rows, const std::string& moreSettings)
        : installed_(installed), env(ReadServerEnv(envPath)) {
        if (env["FIREBIRD_PASSWORD"].empty()) throw std::runtime_error("no server at " + envPath);
        database = env["FIREBIRD_RUN_DIR"] + "/installation-" + std::to_string(::getpid()) + "-" +
                   installed.folder.path().filename().string() + ".fdb";
        remote = env["FIREBIRD_HOST"] + "/" + env["FIREBIRD_PORT"] + ":" + database;
        ::setenv("ISC_USER", "SYSDBA", 1);
        ::setenv("ISC_PASSWORD", env["FIREBIRD_PASSWORD"].c_str(), 1);
        Isql(installed.folder, "CREATE DATABASE '" + remote +
                                   "'; CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);" +
                                   rows + "COMMIT;");
        WriteBytes(
            installed.folder / "dbxconnections.ini",
            "[QuilvaneConnection]\nDriverName=Interbase\nDatabase=" + database +
                "\nHostName=" + env["FIREBIRD_HOST"] + "\nServer Port=" + env["FIREBIRD_PORT"] +
                "\nUser_Name=SYSDBA\nPassword=" + env["FIREBIRD_PASSWORD"] + "\n" + moreSettings);
    }
    ~ServerDatabase() {
        try {
            Isql(installed_.folder, "DROP DATABASE;", remote);
        } catch (const std::exception&) {
            // A server that was stopped on purpose takes its files with it when it is cleared.
        }
    }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    std::vector<std::string> Models() { return installed_.ModelsOf(remote); }

  private:
    InstalledOnFirebird& installed_;

  public:
    std::map<std::string, std::string> env;
    std::string database, remote;
};
