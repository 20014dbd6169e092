#include "settings_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "file_bytes.h"
#include "param_list.h"
#include "settings_text.h"
#include "text.h"

namespace installer {

namespace {

// The longest byte-order mark, UTF-8's.
constexpr std::size_t kMarkRoom = 3;

bool HasHighByte(std::string_view bytes) {
    return std::ranges::any_of(bytes, [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

}  // namespace

// Takes the bytes piece by piece, tells their encoding, splits the text into lines and files each
// line under its section.
class SettingsFile::Reader {
  public:
    // False once a NUL has ended the text: nothing after it counts.
    bool Take(std::string_view bytes) {
        if (!decoded_) {
            const std::size_t taken = std::min(bytes.size(), kMarkRoom - head_.size());
            head_.append(bytes.substr(0, taken));
            bytes.remove_prefix(taken);
            if (head_.size() < kMarkRoom) return true;
            if (!Begin()) return false;
        }
        return Decode(bytes);
    }

    SettingsFile Finish() {
        if (!decoded_) Begin();
        if (utf16_ && !ended_) TakeText(utf16_->Finish());
        EndLine();
        // Text without a mark that holds no byte above 127 reads alike in every encoding.
        if (file_.encoding_ == SettingsEncoding::kAnsi && highBytes_) {
            if (wellFormedUtf8_) {
                file_.encoding_ = SettingsEncoding::kUtf8;
            } else {
                FromAnsi();
            }
        }
        return std::move(file_);
    }

  private:
    // The mark, once the first bytes are in.
    bool Begin() {
        decoded_ = true;
        const TextMark mark = MarkOf(head_);
        file_.encoding_ = mark.encoding;
        if (mark.encoding == SettingsEncoding::kUtf16LittleEndian ||
            mark.encoding == SettingsEncoding::kUtf16BigEndian) {
            utf16_.emplace(mark.encoding == SettingsEncoding::kUtf16BigEndian);
        }
        return Decode(std::string_view(head_).substr(mark.size));
    }

    bool Decode(std::string_view bytes) {
        return ended_ ? false : TakeText(utf16_ ? utf16_->Take(bytes) : bytes);
    }

    // A CR LF ends a line and then an empty one, which counts for nothing, so CR and LF may each
    // be taken as a line end.
    bool TakeText(std::string_view text) {
        const std::size_t nul = text.find('\0');
        if (nul != std::string_view::npos) text = text.substr(0, nul);
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
            pending_.append(text.substr(pos, end - pos));
            if (end < text.size()) EndLine();
            pos = end + 1;
        }
        ended_ = nul != std::string_view::npos;
        return !ended_;
    }

    void EndLine() {
        if (HasHighByte(pending_)) {
            highBytes_ = true;
            wellFormedUtf8_ = wellFormedUtf8_ && IsUtf8(pending_);
        }
        const std::string_view line = Trim(pending_);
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

    // The names and lines kept, read again as the ANSI code page's text.
    void FromAnsi() {
        std::unordered_map<std::string, ParamList> sections;
        for (const auto& [name, lines] : file_.sections_) {
            ParamList& converted = sections[AsciiLower(AnsiText(name))];
            for (const std::string& line : lines.Lines()) converted.Add(AnsiText(line));
        }
        file_.sections_ = std::move(sections);
    }

    SettingsFile file_;
    ParamList* current_ = nullptr;  // no section yet: lines are ignored
    std::string head_;              // the first bytes, which may be a mark
    bool decoded_ = false;          // the mark is known, and the bytes go on to the lines
    std::optional<Utf16Decoder> utf16_;
    std::string pending_;  // the line read so far
    bool ended_ = false;   // a NUL ended the text
    bool highBytes_ = false;
    bool wellFormedUtf8_ = true;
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
