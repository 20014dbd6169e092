#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace installer {

// Ordered "name=value" lines, looked up by name without regard to case.
class ParamList {
public:
    void Clear() { lines_.clear(); }
    void Assign(std::vector<std::string> lines) { lines_ = std::move(lines); }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // The text after the first "=" of the first line whose name matches; "" when none does.
    std::string Value(std::string_view name) const;

private:
    std::vector<std::string> lines_;
};

// ASCII comparison without regard to case.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace installer
