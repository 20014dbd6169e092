#include "model_registration.h"

#include <chrono>
#include <thread>

#include "data_module.h"
#include "sql_connection.h"
#include "sql_query.h"

namespace installer {
namespace {

std::int64_t Execute(TSQLQuery& query, const char* statement) {
    query.Close();
    query.SQL.clear();
    query.SQL.emplace_back(statement);
    return query.ExecSQL();
}

// Runs `work` in a transaction that commits when it returns true and rolls back when it returns
// false or fails. False when anything failed.
template <typename Work>
bool InTransaction(TSQLConnection& connection, Work work) {
    try {
        connection.StartTransaction();
    } catch (const std::exception&) {
        return false;
    }
    try {
        if (work()) {
            connection.Commit();
        } else {
            connection.Rollback();
        }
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

constexpr int kCheckAttempts = 5;

// After our replacement has committed: exactly our one row, or one row put in place of several.
// Another installer replacing the same model at the same moment sees neither our uncommitted row
// nor we its, so both may insert; whichever commits last finds both rows here and keeps one.
bool LeaveExactlyOneRow(TSQLQuery& query, TSQLConnection& connection, const DeviceModel& model) {
    for (int attempt = 0; attempt < kCheckAttempts; ++attempt) {
        bool alone = false;
        const bool checked = InTransaction(connection, [&] {
            alone = Execute(query, model.deleteStatement) == 1;
            if (!alone) Execute(query, model.insertStatement);
            return !alone;  // our own row stays as it was
        });
        if (checked && alone) return true;
        if (!checked) std::this_thread::sleep_for(std::chrono::milliseconds(20 << attempt));
    }
    return false;
}

// The delete and the insert of one model commit together or not at all, so that a model never
// ends with no row, nor with its old rows beside the new one.
bool ReplaceModel(TSQLQuery& query, TSQLConnection& connection, const DeviceModel& model) {
    const bool replaced = InTransaction(connection, [&] {
        Execute(query, model.deleteStatement);
        Execute(query, model.insertStatement);
        return true;
    });
    return replaced && LeaveExactlyOneRow(query, connection, model);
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
