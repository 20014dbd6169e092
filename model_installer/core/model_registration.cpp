#include "model_registration.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "exit_status.h"
#include "installer_error.h"
#include "run_log.h"
#include "scoped_transaction.h"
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

enum class Tried { kCommitted, kConflict, kFailed };

// The model's delete and insert in one transaction: committed together, or rolled back when
// either fails, with the failure's text in `why`. Whether the model is in place is for the
// committed table to tell; what is returned is only whether another try may change that.
Tried TryReplacement(TSQLQuery& query, TSQLConnection& connection, const DeviceModel& model,
                     std::string& why) {
    try {
        ScopedTransaction transaction(connection);
        Execute(query, model.deleteStatement);
        Execute(query, model.insertStatement);
        transaction.Commit();
        return Tried::kCommitted;
    } catch (const RowConflict& e) {
        why = e.what();
        return Tried::kConflict;
    } catch (const std::exception& e) {
        why = e.what();
        return Tried::kFailed;
    }
}

// Whether the model's committed rows are what a replacement leaves: exactly one row of its name,
// with its code. Nothing when they cannot be read (no table, say), with the failure's text in
// `why`.
std::optional<bool> IsInPlace(TSQLConnection& connection, const DeviceModel& model,
                              std::string& why) {
    try {
        const auto counts = connection.QueryIntegers(model.countQuery, 2);
        return counts[0] == 1 && counts[1] == 1;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

// Tries for a model whose transaction went through yet another installer's got in between, and
// for a conflict when rows are not waited for: another installer holds a row only for a moment.
constexpr int kAttempts = 5;

// The delete and the insert of one model commit together or not at all, so that a model never
// ends with no row, nor with its old rows beside the new one. What decides is the committed table
// afterwards, not whether our own transaction went through: another installer replacing the same
// model at the same moment may have done the work, or (neither seeing the other's uncommitted
// row) left a second row beside ours, which the next try replaces. A user who held the row and
// let it go, committing a change to it, leaves a conflict: when rows are waited for, it is tried
// again until the lock wait has run out since the first try, as a row still held would have been
// waited for. Any failure but a conflict is final. Returns nothing when the model is in place,
// else why it is not.
std::optional<std::string> ReplaceModel(TSQLQuery& query, TSQLConnection& connection,
                                        const DeviceModel& model) {
    const auto lockWait = connection.LockWait();
    const auto waitEnds = std::chrono::steady_clock::now() + lockWait;
    for (int attempt = 0;; ++attempt) {
        std::string why =
            "a tabela MODELO não ficou com exatamente uma linha do modelo, com o seu "
            "código";
        const Tried tried = TryReplacement(query, connection, model, why);
        const std::optional<bool> inPlace = IsInPlace(connection, model, why);
        if (!inPlace) return why;
        if (*inPlace) return std::nullopt;
        if (tried == Tried::kFailed) return why;
        const bool again = tried == Tried::kConflict && lockWait > std::chrono::seconds(0)
                               ? std::chrono::steady_clock::now() < waitEnds
                               : attempt + 1 < kAttempts;
        if (!again) return why;
        std::this_thread::sleep_for(std::chrono::milliseconds(20 << std::min(attempt, 4)));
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
        const std::string name =
            "Modelo " + std::string(model.equip) + " (código " + std::to_string(model.codigo) + ")";
        if (const auto why = ReplaceModel(query, connection, model)) {
            notUpdated.emplace_back(model.equip);
            connection.Log().WriteOutcome(name + ": NÃO substituído: " + *why);
        } else {
            connection.Log().WriteOutcome(name + ": substituído.");
        }
        view.AdvanceProgress();
    }
    view.ServePendingEvents();

    const bool complete = notUpdated.empty();
    const std::string text = complete ? kUpdateComplete : IncompleteUpdateText(notUpdated);
    view.SetStatus(text);
    view.AddLogLine("");
    view.AddLogLine(text);
    // The box is made within the pause, which still lasts its second, so that it follows the
    // beep at once.
    const auto pauseFrom = std::chrono::steady_clock::now();
    view.PrepareOutcome(
        complete ? RegistrationView::Outcome::kComplete : RegistrationView::Outcome::kIncomplete,
        complete ? kUpdateCompleteBox : text);
    view.Pause(1000, pauseFrom);
    view.Beep();
    view.ShowOutcome();
    view.RequestEnd(complete ? kExitComplete : kExitIncomplete);
    return notUpdated;
}

}  // namespace installer
