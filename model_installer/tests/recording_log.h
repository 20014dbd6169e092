#pragma once

#include <filesystem>

// The file the recording driver appends its calls to. A test names it in the process's
// environment (RECORDING_DRIVER_LOG), which the driver, a library the connection loads, reads
// without being told; the path travels in the platform's own encoding, so any path survives.
void SetRecordingLog(const std::filesystem::path& log);
// Empty when no test named one.
std::filesystem::path RecordingLog();
