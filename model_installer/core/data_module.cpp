#include "data_module.h"

#include "run_log.h"

namespace installer {

TDM::TDM(const std::string& executableFolder, UserInterface& user, RunLog& log)
    : SQLConnection1(executableFolder, log), executableFolder_(executableFolder), user_(user) {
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
    } catch (const std::exception& e) {
        // Whatever the cause, the box says the same: point the settings at the database. The
        // cause's own text would only confuse there; the log keeps it for whoever looks further.
        SQLConnection1.Log().Write(std::string("Banco de dados não aberto: ") + e.what());
        user_.Beep();
        user_.ShowMessage(kDatabaseNotFound);
        user_.RequestEnd(kExitDatabaseNotFound);
    }
}

}  // namespace installer
