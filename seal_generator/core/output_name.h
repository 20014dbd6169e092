#pragma once

#include <cstdint>
#include <string>

namespace seal {

struct LocalDateTime {
    int year;
    int month;   // 1 to 12
    int day;     // 1 to 31
    int hour;    // 0 to 23
    int minute;  // 0 to 59
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
  public:
    LocalDateTime Now() override;
};

// `vs` read as an integer and written with at least `vi` digits, zeros added on the left.
// A text that is no integer throws seal::Error "'%s' is not a valid integer value".
std::string zeroaesq(std::int32_t vi, const std::string& vs);

// "DataHora DD-MM-YYYY HHhMM_E_0000.bin" for the kind code "01", "_F_" for "02", empty for any
// other code. The date, the hour and the minute come from three separate readings of the clock,
// as technicians' earlier seal files were named.
std::string ProposedName(const std::string& identArq, Clock& clock);

}  // namespace seal
