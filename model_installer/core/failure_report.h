#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace installer {

// A failure caught where no exception may pass, such as a window procedure, which
// DispatchMessageW calls, kept to be thrown again once the message has been dispatched.
class DeferredFailure {
  public:
    // Runs `work`; returns false when it threw, keeping what it threw.
    template <typename Work>
    bool Run(Work&& work) noexcept {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (...) {
            failure_ = std::current_exception();
            return false;
        }
    }
    // Throws what was kept, once; does nothing when nothing was.
    void Rethrow() {
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

  private:
    std::exception_ptr failure_;
};

// Runs a program's start-up and its event loop, and returns its exit status. A failure that
// leaves them is told through `report` with its text, and the program ends with kExitFailure.
int RunReportingFailures(const std::function<int()>& program,
                         const std::function<void(const std::string&)>& report);

}  // namespace installer
