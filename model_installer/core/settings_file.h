#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "file_bytes.h"
#include "param_list.h"
#include "settings_text.h"

namespace installer {

// An INI-style settings file, such as dbxdrivers.ini, read by these rules:
// - The text is in the encoding its first bytes and its content tell (settings_text.h), as the
//   core's text (on Windows UTF-8), and ends at the first NUL character. It splits into lines at
//   CR LF, CR or LF; each line is trimmed of every character up to 0x20 at both ends.
// - Empty lines and lines starting with ";" are ignored.
// - "[name]" starts a section named by the trimmed text between the brackets; lines before the
//   first section are ignored. Section names match without regard to ASCII case, and a section
//   named more than once is its last occurrence alone.
// - Any other line belongs to the current section. With a "=", the trimmed text before the first
//   "=" is the key and the trimmed text after it the value, and the line is kept as key=value;
//   keys match without regard to ASCII case and the first occurrence counts. A line without "="
//   is kept unchanged and names nothing.
// The file is read in blocks as it is parsed, so that memory grows with the lines kept, not with
// the file: comment lines cost nothing, and a section costs about its text. Whether a file without
// a mark is UTF-8 is known only at its end, so the lines are parsed as bytes (the characters that
// shape the file are ASCII, the same bytes in UTF-8 and in the single-byte ANSI code pages) and
// the kept ones converted from the ANSI code page, where that is how the file reads, once it has
// been read whole.
class SettingsFile {
  public:
    // Reads the file; a file that does not exist (or cannot be read) reads as empty. `read`, when
    // given, tells which it was.
    static SettingsFile Load(const std::string& path, FileRead* read = nullptr);
    static SettingsFile Parse(std::string_view bytes);

    // The stored lines of the named section, in file order ("key=value", or the line unchanged
    // when it has no "="). Empty when the section is absent.
    ParamList Section(std::string_view section) const&;
    // The same, taken out of a file that is not needed any more instead of copied.
    ParamList Section(std::string_view section) &&;
    std::vector<std::string> SectionLines(std::string_view section) const {
        return Section(section).Lines();
    }

    // The value of `key` in `section`, "" when either is absent.
    std::string Value(std::string_view section, std::string_view key) const;

    // How the text was read.
    SettingsEncoding Encoding() const { return encoding_; }

  private:
    class Reader;
    const ParamList* FindSection(std::string_view section) const;

    // Each section's stored lines, by its name in ASCII lower case.
    std::unordered_map<std::string, ParamList> sections_;
    SettingsEncoding encoding_ = SettingsEncoding::kAnsi;
};

}  // namespace installer
