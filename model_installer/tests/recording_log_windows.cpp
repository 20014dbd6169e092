#include <windows.h>

#include <string>

#include "recording_log.h"

// The process's environment block, which every module of the process shares whatever C run-time
// it was built with; the run-time's getenv reads a copy of its own.
void SetRecordingLog(const std::filesystem::path& log) {
    ::SetEnvironmentVariableW(L"RECORDING_DRIVER_LOG", log.c_str());
}

std::filesystem::path RecordingLog() {
    std::wstring log(MAX_PATH, L'\0');
    for (;;) {
        // The length read, or when the buffer is too small the size it needs; 0 when not set.
        const DWORD length = ::GetEnvironmentVariableW(L"RECORDING_DRIVER_LOG", log.data(),
                                                       static_cast<DWORD>(log.size()));
        if (length < log.size()) {
            log.resize(length);
            return log;
        }
        log.resize(length);
    }
}
