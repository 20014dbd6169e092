#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace installer {

class TSQLConnection;
class TSQLQuery;

// One RW device model as the product's MODELO table holds it, with the two fixed statements that
// replace it and the fixed query that counts its rows: all of them, and those with its code.
// Nothing from outside enters these texts.
struct DeviceModel {
    const char* equip;
    int codigo;
    const char* deleteStatement;
    const char* insertStatement;
    const char* countQuery;
};

inline constexpr DeviceModel kDeviceModels[] = {
    {"RW POINTLINE", 7, "DELETE FROM MODELO WHERE EQUIP = 'RW POINTLINE'",
     "INSERT INTO MODELO (EQUIP, CODIGO) VALUES ('RW POINTLINE', 7)",
     "SELECT COUNT(*), COUNT(CASE WHEN CODIGO = 7 THEN 1 END) FROM MODELO"
     " WHERE EQUIP = 'RW POINTLINE'"},
    {"RW DUOCARD", 19, "DELETE FROM MODELO WHERE EQUIP = 'RW DUOCARD'",
     "INSERT INTO MODELO (EQUIP, CODIGO) VALUES ('RW DUOCARD', 19)",
     "SELECT COUNT(*), COUNT(CASE WHEN CODIGO = 19 THEN 1 END) FROM MODELO"
     " WHERE EQUIP = 'RW DUOCARD'"},
    {"RW IPOINTLINE", 20, "DELETE FROM MODELO WHERE EQUIP = 'RW IPOINTLINE'",
     "INSERT INTO MODELO (EQUIP, CODIGO) VALUES ('RW IPOINTLINE', 20)",
     "SELECT COUNT(*), COUNT(CASE WHEN CODIGO = 20 THEN 1 END) FROM MODELO"
     " WHERE EQUIP = 'RW IPOINTLINE'"},
    {"RW CARD", 22, "DELETE FROM MODELO WHERE EQUIP = 'RW CARD'",
     "INSERT INTO MODELO (EQUIP, CODIGO) VALUES ('RW CARD', 22)",
     "SELECT COUNT(*), COUNT(CASE WHEN CODIGO = 22 THEN 1 END) FROM MODELO"
     " WHERE EQUIP = 'RW CARD'"},
    {"RW BLUE", 35, "DELETE FROM MODELO WHERE EQUIP = 'RW BLUE'",
     "INSERT INTO MODELO (EQUIP, CODIGO) VALUES ('RW BLUE', 35)",
     "SELECT COUNT(*), COUNT(CASE WHEN CODIGO = 35 THEN 1 END) FROM MODELO"
     " WHERE EQUIP = 'RW BLUE'"},
    {"RW BLUE 671", 46, "DELETE FROM MODELO WHERE EQUIP = 'RW BLUE 671'",
     "INSERT INTO MODELO (EQUIP, CODIGO) VALUES ('RW BLUE 671', 46)",
     "SELECT COUNT(*), COUNT(CASE WHEN CODIGO = 46 THEN 1 END) FROM MODELO"
     " WHERE EQUIP = 'RW BLUE 671'"},
};

inline constexpr const char* kUpdating = "Atualizando, aguarde...";
inline constexpr const char* kUpdateComplete = "Atualização concluída com êxito !!!";
inline constexpr const char* kUpdateCompleteBox = "Atualização Concluída com êxito    ";
inline constexpr const char* kOutcomeCaption = "Dudev Quilvane";

// What the run needs of the window it reports to.
class RegistrationView {
  public:
    virtual ~RegistrationView() = default;
    virtual void SetStatus(const std::string& text) = 0;
    // Lets the window repaint and answer before the run goes on.
    virtual void ServePendingEvents() = 0;
    virtual void StartProgress(int steps) = 0;
    virtual void AdvanceProgress() = 0;
    virtual void AddLogLine(const std::string& line) = 0;
    // Blocks the window thread until `milliseconds` have passed since `from`.
    virtual void Pause(int milliseconds, std::chrono::steady_clock::time_point from) = 0;
    virtual void Beep() = 0;
    enum class Outcome { kComplete, kIncomplete };
    // Makes the outcome box without showing it, so that ShowOutcome shows it at once.
    virtual void PrepareOutcome(Outcome outcome, const std::string& text) = 0;
    // Shows the box PrepareOutcome made and waits for the user's answer.
    virtual void ShowOutcome() = 0;
    virtual void RequestEnd(int exitStatus) = 0;
};

// Replaces the six models, each whole or not at all, reports the outcome and asks for the end.
// Returns the names of the models that were not replaced.
std::vector<std::string> RegisterModels(TSQLQuery& query, TSQLConnection& connection,
                                        RegistrationView& view);

// "Atualização NÃO concluída. Modelos não atualizados: RW CARD, RW BLUE"
std::string IncompleteUpdateText(const std::vector<std::string>& notUpdated);

}  // namespace installer
