/*
 * Builds the file name to propose from a request's kind code and a clock. The date and time parts
 * go through zeroaesq, which checks and pads them.
 */
#include "output_name.h"

#include <charconv>
#include <cstdio>

#include "seal_error.h"

namespace seal {
namespace {

std::string TwoDigits(int value) { return zeroaesq(2, std::to_string(value)); }

std::string NameFor(Clock& clock, const LocalDateTime& date, const char* suffix) {
    std::string name = "DataHora " + TwoDigits(date.day) + "-" + TwoDigits(date.month) + "-" +
                       std::to_string(date.year) + " ";
    // The caller read the date; hour and minute each take a fresh reading, so one name costs three
    // calls to Now().
    name += TwoDigits(clock.Now().hour);
    name += "h";
    name += TwoDigits(clock.Now().minute);
    return name + suffix;
}

}  // namespace

std::string zeroaesq(std::int32_t vi, const std::string& vs) {
    std::int64_t value = 0;
    const char* begin = vs.data();
    const char* end = vs.data() + vs.size();
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over.
    if (begin != end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || stop != end) {
        throw Error("'" + vs + "' is not a valid integer value");
    }
    char text[48];
    // The precision pads with zeros and never cuts: 7 with vi 2 gives "07", 2024 stays whole.
    std::snprintf(text, sizeof text, "%*.*lld", vi, vi, static_cast<long long>(value));
    return text;
}

std::string ProposedName(const std::string& identArq, Clock& clock) {
    const LocalDateTime date = clock.Now();
    std::string name;
    if (identArq == "01") name = NameFor(clock, date, "_E_0000.bin");
    if (identArq == "02") name = NameFor(clock, date, "_F_0000.bin");
    return name;
}

}  // namespace seal
