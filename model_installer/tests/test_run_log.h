#pragma once

#include <string>

#include "run_log.h"

// A run's log in `folder`, under the name a run started at a fixed moment gives it.
inline installer::RunLog TestRunLog(const std::string& folder) {
    return installer::RunLog({{folder, false}}, {{2026, 12, 15, 21, 42, 33, 0}, 4242});
}
