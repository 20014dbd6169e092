/*
 * Reads the machine's local time from GetLocalTime, kept to the minute.
 */
#include <windows.h>

#include "output_name.h"

namespace seal {

LocalDateTime SystemClock::Now() {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute};
}

}  // namespace seal
