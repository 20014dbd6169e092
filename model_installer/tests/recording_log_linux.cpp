/*
 * Keeps the log's path in an environment variable; an unset variable reads as empty.
 */
#include <cstdlib>

#include "recording_log.h"

void SetRecordingLog(const std::filesystem::path& log) {
    ::setenv("RECORDING_DRIVER_LOG", log.c_str(), 1);
}

std::filesystem::path RecordingLog() {
    const char* log = std::getenv("RECORDING_DRIVER_LOG");
    return log ? log : "";
}
