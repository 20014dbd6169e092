#include "settings_file.h"

#include <cstring>

#include "file_bytes.h"
#include "param_list.h"
#include "text.h"

namespace installer {
namespace {

// The line as stored: key=value with both parts trimmed, or the line itself without a "=".
std::string StoredLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::string(line);
    std::string stored(Trim(line.substr(0, equals)));
    stored += '=';
    stored += Trim(line.substr(equals + 1));
    return stored;
}

}  // namespace

SettingsFile SettingsFile::Load(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return {};
    return Parse(bytes);
}

SettingsFile SettingsFile::Parse(std::string_view bytes) {
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        bytes =
            bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    }
    SettingsFile file;
    std::vector<std::string>* current = nullptr;  // no section yet: lines are ignored
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        std::size_t next;
        if (end == std::string_view::npos) {
            end = next = bytes.size();
        } else {
            next = end +
                   (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
        }
        const std::string_view line = Trim(bytes.substr(pos, end - pos));
        pos = next;

        if (line.empty() || line.front() == ';') continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &file.sections_[AsciiLower(Trim(line.substr(1, line.size() - 2)))];
            current->clear();  // a later occurrence of the name replaces the earlier ones
            continue;
        }
        if (current) current->push_back(StoredLine(line));
    }
    return file;
}

std::vector<std::string> SettingsFile::SectionLines(std::string_view section) const {
    const std::vector<std::string>* lines = FindSection(section);
    return lines ? *lines : std::vector<std::string>{};
}

std::string SettingsFile::Value(std::string_view section, std::string_view key) const {
    const std::vector<std::string>* lines = FindSection(section);
    return lines ? LookUpValue(*lines, key) : std::string();
}

const std::vector<std::string>* SettingsFile::FindSection(std::string_view section) const {
    const auto found = sections_.find(AsciiLower(section));
    return found == sections_.end() ? nullptr : &found->second;
}

}  // namespace installer
