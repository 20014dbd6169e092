#include "settings_file.h"

#include <algorithm>
#include <cstring>

#include "file_bytes.h"
#include "param_list.h"
#include "settings_text.h"
#include "text.h"

namespace installer {

// Takes the text piece by piece, splits it into lines and files each line under its section.
class SettingsFile::Reader {
  public:
    // False once a NUL byte has ended the text: nothing after it counts. A CR LF ends a line and
    // then an empty one, which counts for nothing, so CR and LF may each be taken as a line end.
    bool Take(std::string_view bytes) {
        const std::size_t nul = bytes.find('\0');
        if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
        for (std::size_t pos = 0; pos < bytes.size();) {
            const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
            pending_.append(bytes.substr(pos, end - pos));
            if (end < bytes.size()) EndLine();
            pos = end + 1;
        }
        return nul == std::string_view::npos;
    }

    SettingsFile Finish() {
        EndLine();
        return std::move(file_);
    }

  private:
    void EndLine() {
        // The mark can only open the file's first line.
        if (firstLine_) {
            firstLine_ = false;
            utf8_ = pending_.starts_with(kUtf8Mark);
            if (utf8_) pending_.erase(0, kUtf8Mark.size());
        }
        const std::string text = SettingsLineText(pending_, utf8_);
        const std::string_view line = Trim(text);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current_ = &file_.sections_[AsciiLower(Trim(line.substr(1, line.size() - 2)))];
            current_->Clear();  // a later occurrence of the name replaces the earlier ones
        } else if (current_ && !line.empty() && line.front() != ';') {
            // Stored as key=value with both parts trimmed, or as it is without a "=".
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) {
                current_->Add(line);
            } else {
                current_->Add(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
            }
        }
        pending_.clear();
    }

    SettingsFile file_;
    ParamList* current_ = nullptr;  // no section yet: lines are ignored
    std::string pending_;           // the line read so far
    bool firstLine_ = true;
    bool utf8_ = false;             // the file opened with the UTF-8 mark
};

SettingsFile SettingsFile::Load(const std::string& path, FileRead* read) {
    Reader reader;
    const FileRead outcome =
        ReadInBlocks(path, [&](std::string_view block) { return reader.Take(block); });
    if (read) *read = outcome;
    return outcome == FileRead::kRead ? reader.Finish() : SettingsFile();
}

SettingsFile SettingsFile::Parse(std::string_view bytes) {
    Reader reader;
    reader.Take(bytes);
    return reader.Finish();
}

ParamList SettingsFile::Section(std::string_view section) const& {
    const ParamList* lines = FindSection(section);
    return lines ? *lines : ParamList();
}

ParamList SettingsFile::Section(std::string_view section) && {
    const auto found = sections_.find(AsciiLower(section));
    return found == sections_.end() ? ParamList() : std::move(found->second);
}

std::string SettingsFile::Value(std::string_view section, std::string_view key) const {
    const ParamList* lines = FindSection(section);
    return lines ? lines->Value(key) : std::string();
}

const ParamList* SettingsFile::FindSection(std::string_view section) const {
    const auto found = sections_.find(AsciiLower(section));
    return found == sections_.end() ? nullptr : &found->second;
}

}  // namespace installer
