#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace installer {

// A case of the terminator's tests, on either platform: the name given to the terminator, a path
// in the case's folder when `inFolder`, and the copies of a harmless program running when it is
// called, each a `Copy` that tells where it runs and whether the terminator must end it. It must
// end those marked so, and say how many it ended.
template <typename Copy>
struct TerminatorCase {
    const char* test;
    const char* name;
    std::vector<Copy> copies;
    bool inFolder = false;
};

template <typename Copy>
void PrintTo(const TerminatorCase<Copy>& c, std::ostream* out) {
    *out << c.test;
}

// Each case's test named after it.
inline constexpr auto kTerminatorCaseName = [](const auto& info) {
    return std::string(info.param.test);
};

}  // namespace installer
