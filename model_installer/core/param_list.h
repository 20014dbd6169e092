#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace installer {

// Ordered "name=value" lines, looked up by name without regard to case. The lines are kept in
// one text, so that a list of millions of short lines costs about what its text does.
class ParamList {
  public:
    void Clear() { text_.clear(); }
    // `line`, and `name` and `value`, hold no line break.
    void Add(std::string_view line);
    // Adds "name=value".
    void Add(std::string_view name, std::string_view value);
    std::vector<std::string> Lines() const;
    std::size_t Count() const;
    // The text after the first "=" of the first line whose name matches without regard to case;
    // "" when none does.
    std::string Value(std::string_view name) const;

  private:
    std::string text_;  // each line followed by "\n"
};

}  // namespace installer
