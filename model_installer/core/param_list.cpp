/*
 * Keeps a list of "name=value" lines in one string, each ended by a line feed, and scans that
 * string anew for every question asked of it.
 */
#include "param_list.h"

#include <algorithm>

#include "text.h"

namespace installer {
namespace {

// Calls `visit` with each line until it returns true.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (visit(text.substr(at, end - at))) return;
        // Relies on the closing line feed of each line: without it `end` would be npos, and `end +
        // 1` would wrap to 0 and start over.
        at = end + 1;
    }
}

}  // namespace

void ParamList::Add(std::string_view line) {
    text_ += line;
    text_ += '\n';
}

void ParamList::Add(std::string_view name, std::string_view value) {
    text_ += name;
    text_ += '=';
    text_ += value;
    text_ += '\n';
}

std::vector<std::string> ParamList::Lines() const {
    std::vector<std::string> lines;
    ForEachLine(text_, [&](std::string_view line) {
        lines.emplace_back(line);
        return false;
    });
    return lines;
}

std::size_t ParamList::Count() const {
    // An added text that itself holds a line feed counts as two lines.
    return static_cast<std::size_t>(std::ranges::count(text_, '\n'));
}

std::string ParamList::Value(std::string_view name) const {
    std::string value;
    ForEachLine(text_, [&](std::string_view line) {
        const auto equals = line.find('=');
        if (equals == std::string_view::npos ||
            !SameTextIgnoringCase(line.substr(0, equals), name)) {
            return false;
        }
        // The first match wins, cut at its first equals sign: "A=b=c" gives "b=c". A missing name
        // and an empty value both give "".
        value = line.substr(equals + 1);
        return true;
    });
    return value;
}

}  // namespace installer
