// Any bytes as a settings file: reading must not crash, and a section or key that is found is
// found again with its name in another letter case, as technicians write them either way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "settings_file.h"

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Every ASCII letter in the other case; every other byte as it is.
std::string CaseFlipped(std::string_view text) {
    std::string flipped(text);
    for (char& c : flipped) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return flipped;
}

// The names between brackets on lines of their own: the candidates for sections. A name the
// reader does not take (after a NUL, say) only finds nothing.
std::vector<std::string> BracketedNames(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            names.emplace_back(Trimmed(line.substr(1, line.size() - 2)));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const installer::SettingsFile file = installer::SettingsFile::Parse(input);

    for (const std::string& section : BracketedNames(input)) {
        const std::vector<std::string> lines = file.SectionLines(section);
        const std::string otherCaseSection = CaseFlipped(section);
        Require(file.SectionLines(otherCaseSection) == lines,
                "a section is found with its name in another letter case");
        for (const std::string& line : lines) {
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = line.substr(0, equals);
            Require(file.Value(section, key) == file.Value(otherCaseSection, CaseFlipped(key)),
                    "a key is found with its name in another letter case");
        }
    }
    return 0;
}
