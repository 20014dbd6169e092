#include "output_name.h"

#include <gtest/gtest.h>

#include <vector>

#include "seal_error.h"

namespace seal {
namespace {

// Returns the given readings in turn, so a test decides what each of the three readings sees.
class ScriptedClock final : public Clock {
  public:
    explicit ScriptedClock(std::vector<LocalDateTime> readings) : readings_(std::move(readings)) {}
    LocalDateTime Now() override { return readings_.at(next_++); }
    std::size_t readings() const { return next_; }

  private:
    std::vector<LocalDateTime> readings_;
    std::size_t next_ = 0;
};

TEST(OutputName, Zeroaesq) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "00"}, {"5", "05"}, {"31", "31"}, {"123", "123"}, {"-5", "-05"}, {"07", "07"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(zeroaesq(2, in), out) << in;
    try {
        zeroaesq(2, "1a");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'1a' is not a valid integer value");
    }
}

TEST(OutputName, ProposedNames) {
    struct {
        std::string kind;
        std::vector<LocalDateTime> readings;
        std::string expected;
    } cases[] = {
        {"01",
         {{2025, 2, 21, 7, 5}, {2025, 2, 21, 7, 5}, {2025, 2, 21, 7, 5}},
         "DataHora 21-02-2025 07h05_E_0000.bin"},
        {"02",
         {{2026, 1, 1, 0, 0}, {2026, 1, 1, 0, 0}, {2026, 1, 1, 0, 0}},
         "DataHora 01-01-2026 00h00_F_0000.bin"},
        {"01",
         {{2025, 3, 5, 15, 30}, {2025, 3, 5, 15, 30}, {2025, 3, 5, 15, 30}},
         "DataHora 05-03-2025 15h30_E_0000.bin"},
        // Midnight between the first and second readings: the old day with the new hour.
        {"01",
         {{2025, 12, 31, 23, 59}, {2026, 1, 1, 0, 0}, {2026, 1, 1, 0, 0}},
         "DataHora 31-12-2025 00h00_E_0000.bin"},
        // The top of the hour between the second and third readings: the old hour, minute 00.
        {"02",
         {{2025, 6, 9, 10, 59}, {2025, 6, 9, 10, 59}, {2025, 6, 9, 11, 0}},
         "DataHora 09-06-2025 10h00_F_0000.bin"},
    };
    for (const auto& c : cases) {
        ScriptedClock clock(c.readings);
        const std::string name = ProposedName(c.kind, clock);
        EXPECT_EQ(name, c.expected);
        EXPECT_EQ(name.size(), 36u);
        EXPECT_EQ(clock.readings(), 3u);
    }
}

TEST(OutputName, UnknownKindCodesProposeNothing) {
    for (const char* kind : {"03", "1", "", "0 ", "E1"}) {
        ScriptedClock clock({{2025, 2, 21, 7, 5}});
        EXPECT_EQ(ProposedName(kind, clock), "") << kind;
    }
}

}  // namespace
}  // namespace seal
