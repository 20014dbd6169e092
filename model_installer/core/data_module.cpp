#include "data_module.h"

namespace installer {

TDM::TDM(const std::string& executableFolder, UserInterface& user)
    : SQLConnection1(executableFolder), executableFolder_(executableFolder), user_(user) {
    DataModuleCreate();
}

void TDM::DataModuleCreate() {
    try {
        SQLConnection1.Close();
        SQLConnection1.LoadParamsOnConnect = true;
        SQLConnection1.Params.Clear();
        SQLConnection1.SetConnectionName("QuilvaneConnection");
        SQLConnection1.LoadParamsFromFile(executableFolder_ + "/dbxconnections.ini");
        SQLConnection1.Open();
    } catch (const std::exception&) {
        // Whatever the cause, the technician's remedy is the same: point the settings at the
        // database. The cause's own text would only confuse.
        user_.Beep();
        user_.ShowMessage(kDatabaseNotFound);
        user_.RequestEnd(kExitDatabaseNotFound);
    }
}

}  // namespace installer
