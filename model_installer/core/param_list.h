#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace installer {

// The text after the first "=" of the first "name=value" line whose name matches without regard
// to case; "" when none does.
std::string LookUpValue(const std::vector<std::string>& lines, std::string_view name);

// Ordered "name=value" lines, looked up by name without regard to case.
class ParamList {
  public:
    void Clear() { lines_.clear(); }
    void Assign(std::vector<std::string> lines) { lines_ = std::move(lines); }
    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Value(std::string_view name) const { return LookUpValue(lines_, name); }

  private:
    std::vector<std::string> lines_;
};

}  // namespace installer
