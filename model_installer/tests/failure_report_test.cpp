// How a failure of the program itself reaches the technician: through the one report, with its
// text, and an exit status that is not success; and how it gets past code no exception may cross.
#include "failure_report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "exit_status.h"
#include "installer_error.h"

namespace installer {
namespace {

TEST(FailureReport, AFailureIsReportedWithItsTextAndEndsTheProgramWithAFailureStatus) {
    std::vector<std::string> reported;
    const auto report = [&](const std::string& text) { reported.push_back(text); };

    EXPECT_EQ(RunReportingFailures([] { return kExitIncomplete; }, report), kExitIncomplete);
    EXPECT_EQ(reported, std::vector<std::string>{});

    EXPECT_EQ(
        RunReportingFailures(
            []() -> int { throw Error("CreateWindowExW falhou com o erro 8 do sistema"); }, report),
        kExitFailure);
    EXPECT_EQ(RunReportingFailures([]() -> int { throw 42; }, report), kExitFailure);
    EXPECT_EQ(reported, (std::vector<std::string>{"CreateWindowExW falhou com o erro 8 do sistema",
                                                  "falha desconhecida"}));

    // A report that fails itself still ends the program with the failure status.
    EXPECT_EQ(RunReportingFailures([]() -> int { throw Error("x"); },
                                   [](const std::string&) { throw std::bad_alloc(); }),
              kExitFailure);
}

// A window procedure keeps what its handler threw; the dispatching loop throws it once, past the
// point no exception may cross, so that it reaches the report above.
TEST(FailureReport, AFailureKeptInAHandlerIsThrownOnceOutsideIt) {
    DeferredFailure failure;
    EXPECT_TRUE(failure.Run([] {}));
    EXPECT_NO_THROW(failure.Rethrow());

    EXPECT_FALSE(failure.Run([] { throw Error("SetTimer falhou com o erro 5 do sistema"); }));
    try {
        failure.Rethrow();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "SetTimer falhou com o erro 5 do sistema");
    }
    EXPECT_NO_THROW(failure.Rethrow());
}

}  // namespace
}  // namespace installer
