// Times the registration run on the database of an installation folder (dbxconnections.ini,
// dbxdrivers.ini and the driver beside each other), without the run's fixed one-second pause.
// Run by bench/registration.sh; not a test.
#include <chrono>
#include <cstdio>

#include "data_module.h"
#include "model_registration.h"
#include "run_log.h"
#include "sql_query.h"

namespace {

// Every call does nothing except PrepareOutcome, which keeps the outcome's text for main to print.
// Pause returns at once, so the run's wait stays out of the measured time.
class Silent final : public installer::RegistrationView {
  public:
    void Beep() override {}
    void RequestEnd(int) override {}
    void SetStatus(const std::string&) override {}
    void ServePendingEvents() override {}
    void StartProgress(int) override {}
    void AdvanceProgress() override {}
    void AddLogLine(const std::string&) override {}
    void Pause(int, std::chrono::steady_clock::time_point) override {}
    void PrepareOutcome(Outcome, const std::string& text) override { outcome = text; }
    void ShowOutcome() override {}
    std::string outcome;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s INSTALLATION_FOLDER\n", argv[0]);
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Silent silent;
    installer::RunLog nowhere;
    installer::TDM dm(argv[1], nowhere);
    // A value here is the failure's text. It ends the program with 1 before any time is printed,
    // so a printed line means that the connection was made.
    if (const auto failure = dm.DataModuleCreate()) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    // Splits the two spans: the module's construction and DataModuleCreate count as connect, the
    // query's construction and RegisterModels as run.
    const auto connected = Clock::now();
    installer::TSQLQuery query(dm.SQLConnection1);
    installer::RegisterModels(query, dm.SQLConnection1, silent);
    const auto done = Clock::now();
    // Converts to fractional milliseconds, so that a span of 1500 microseconds prints as 1.5.
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("connect %.1f ms, run %.1f ms, total %.1f ms: %s\n", ms(connected - start),
                ms(done - connected), ms(done - start), silent.outcome.c_str());
}
