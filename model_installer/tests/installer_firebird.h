#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "isql.h"
#include "temp_folder.h"
#include "watching_user.h"

// A folder laid out as an installation: the driver library and its dbxdrivers.ini as the build
// made them, a product database with a MODELO table, and a dbxconnections.ini naming it.
class InstalledOnFirebird {
public:
    InstalledOnFirebird() {
        const std::filesystem::path built = std::filesystem::path(DBXFB_LIBRARY).parent_path();
        std::filesystem::copy_file(DBXFB_LIBRARY, folder / "libdbxfb.so");
        std::filesystem::copy_file(built / "dbxdrivers.ini", folder / "dbxdrivers.ini");
        WriteBytes(folder / "dbxconnections.ini", "[QuilvaneConnection]\nDriverName=Interbase\n"
                                                  "Database=" + database + "\nUser_Name=SYSDBA\n");
    }

    void CreateDatabase(const std::string& tables) {
        Isql(folder, "CREATE DATABASE '" + database + "' DEFAULT CHARACTER SET WIN1252;" + tables +
                         "COMMIT;");
    }

    // MODELO as "EQUIP|CODIGO" lines, by code, then name.
    std::vector<std::string> Models() {
        return IsqlRows(folder,
                        "SELECT EQUIP || '|' || CODIGO FROM MODELO ORDER BY CODIGO, EQUIP;",
                        database);
    }

    std::string Folder() const { return folder.path().string(); }

    TempFolder folder;
    const std::string database = folder / "quilvane.fdb";
};
