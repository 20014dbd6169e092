#include "model_registration.h"

#include "data_module.h"
#include "sql_connection.h"
#include "sql_query.h"

namespace installer {
namespace {

void Execute(TSQLQuery& query, const char* statement) {
    query.Close();
    query.SQL.clear();
    query.SQL.emplace_back(statement);
    query.ExecSQL();
}

// The delete and the insert of one model commit together or not at all, so that a model never
// ends with no row, nor with its old rows beside the new one.
bool ReplaceModel(TSQLQuery& query, TSQLConnection& connection, const DeviceModel& model) {
    try {
        connection.StartTransaction();
    } catch (const std::exception&) {
        return false;
    }
    try {
        Execute(query, model.deleteStatement);
        Execute(query, model.insertStatement);
        connection.Commit();
        return true;
    } catch (const std::exception&) {
        try {
            connection.Rollback();
        } catch (const std::exception&) {
            // A connection that cannot roll back has lost the transaction with it.
        }
        return false;
    }
}

}  // namespace

std::string IncompleteUpdateText(const std::vector<std::string>& notUpdated) {
    std::string text = "Atualização NÃO concluída. Modelos não atualizados: ";
    for (std::size_t i = 0; i < notUpdated.size(); ++i) {
        if (i > 0) text += ", ";
        text += notUpdated[i];
    }
    return text;
}

std::vector<std::string> RegisterModels(TSQLQuery& query, TSQLConnection& connection,
                                        RegistrationView& view) {
    view.SetStatus(kUpdating);
    view.ServePendingEvents();
    view.StartProgress(std::size(kDeviceModels));
    std::vector<std::string> notUpdated;
    for (const DeviceModel& model : kDeviceModels) {
        if (!ReplaceModel(query, connection, model)) notUpdated.emplace_back(model.equip);
        view.AdvanceProgress();
    }
    view.ServePendingEvents();

    const bool complete = notUpdated.empty();
    const std::string text = complete ? kUpdateComplete : IncompleteUpdateText(notUpdated);
    view.SetStatus(text);
    view.AddLogLine("");
    view.AddLogLine(text);
    view.Pause(1000);
    view.Beep();
    view.ShowOutcome(
        complete ? RegistrationView::Outcome::kComplete : RegistrationView::Outcome::kIncomplete,
        complete ? kUpdateCompleteBox : text);
    view.RequestEnd(complete ? kExitComplete : kExitIncomplete);
    return notUpdated;
}

}  // namespace installer
