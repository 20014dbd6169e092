#include "failure_report.h"

#include "exit_status.h"

namespace installer {

int RunReportingFailures(const std::function<int()>& program,
                         const std::function<void(const std::string&)>& report) {
    std::string text;
    try {
        return program();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "falha desconhecida";
    }
    try {
        report(text);
    } catch (...) {
        // No way is left to tell it: the exit status still does.
    }
    return kExitFailure;
}

}  // namespace installer
