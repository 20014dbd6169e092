#include <signal.h>

#include "attach_database.h"
#include "firebird_status.h"

namespace dbxfb {
namespace {

// The client library sets its own SIGINT and SIGTERM handlers at the first attach, and they
// swallow the signal when the program had left it to the system: Ctrl+C and a plain kill would
// no longer end the program. How the program answers these signals is the program's choice, so
// its handlers are put back. Meanwhile the two signals are held back, so that one sent during the
// attach reaches the program's own handling afterwards instead of the client's. (A program
// changing the handlers in another thread meanwhile may lose that change.)
class ProgramSignalHandlers {
  public:
    ProgramSignalHandlers() {
        sigset_t held;
        ::sigemptyset(&held);
        ::sigaddset(&held, SIGINT);
        ::sigaddset(&held, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &held, &mask_);
        ::sigaction(SIGINT, nullptr, &interrupt_);
        ::sigaction(SIGTERM, nullptr, &terminate_);
    }
    ~ProgramSignalHandlers() {
        ::sigaction(SIGINT, &interrupt_, nullptr);
        ::sigaction(SIGTERM, &terminate_, nullptr);
        ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    ProgramSignalHandlers(const ProgramSignalHandlers&) = delete;
    ProgramSignalHandlers& operator=(const ProgramSignalHandlers&) = delete;

  private:
    sigset_t mask_{};
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
};

}  // namespace

void AttachDatabase(const FirebirdApi& api, const std::string& target,
                    const std::vector<char>& parameters, isc_db_handle* database) {
    const ProgramSignalHandlers keep;
    Call(api, api.attach_database, 0, target.c_str(), database,
         static_cast<short>(parameters.size()), parameters.data());
}

}  // namespace dbxfb
