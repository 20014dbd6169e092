#include "param_list.h"

#include "text.h"

namespace installer {

std::string LookUpValue(const std::vector<std::string>& lines, std::string_view name) {
    for (const std::string& line : lines) {
        const auto equals = line.find('=');
        if (equals != std::string::npos &&
            SameTextIgnoringCase(std::string_view(line).substr(0, equals), name)) {
            return line.substr(equals + 1);
        }
    }
    return {};
}

}  // namespace installer
