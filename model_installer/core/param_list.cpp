#include "param_list.h"

#include <algorithm>
#include <cctype>

namespace installer {

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::string ParamList::Value(std::string_view name) const {
    for (const std::string& line : lines_) {
        const auto equals = line.find('=');
        if (equals != std::string::npos && SameTextIgnoringCase(line.substr(0, equals), name)) {
            return line.substr(equals + 1);
        }
    }
    return {};
}

}  // namespace installer
