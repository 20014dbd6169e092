#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace installer {

// How a settings file's bytes are text. Technicians save the files with Notepad, which writes
// UTF-8 with or without a byte-order mark, UTF-16 with one ("Unicode", "Unicode big endian") or
// the ANSI code page; one rule tells them apart, the same for every key and both files:
// - a UTF-8 mark means UTF-8, a UTF-16 mark UTF-16 (decoded to UTF-8);
// - without a mark, text that is well-formed UTF-8 and holds a byte above 127 is UTF-8;
// - anything else is the ANSI code page.
enum class SettingsEncoding {
    kAnsi,
    kUtf8,  // without a mark
    kUtf8Marked,
    kUtf16LittleEndian,
    kUtf16BigEndian,
};

// The encoding a file's byte-order mark names, and the mark's length; kAnsi and 0 without one.
// `head` holds the file's first three bytes, or the whole file when it is shorter.
struct TextMark {
    SettingsEncoding encoding;
    std::size_t size;
};
TextMark MarkOf(std::string_view head);

// UTF-16 text, taken in pieces of any size, as UTF-8. A surrogate without its pair becomes U+FFFD,
// as does an odd byte left at the end.
class Utf16Decoder {
  public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}
    std::string Take(std::string_view bytes);
    std::string Finish();

  private:
    void TakeUnit(std::uint16_t unit);
    void Put(char32_t character);

    bool bigEndian_;
    std::string out_;
    std::string odd_;                // a byte whose unit's other byte has not come yet
    std::uint16_t pendingHigh_ = 0;  // a high surrogate waiting for its low one
};

// Whether `text` is well-formed UTF-8 (Unicode's table of well-formed byte sequences: no overlong
// form, no surrogate, nothing above U+10FFFF, no sequence cut short), which is what Windows
// accepts as UTF-8 when it is asked to refuse invalid input.
bool IsUtf8(std::string_view text);

// How the log names an encoding: "UTF-8 sem BOM".
std::string EncodingName(SettingsEncoding encoding);

// This platform's part: bytes in the ANSI code page as the core's text: on Windows converted to
// UTF-8; on Linux, which has no ANSI code page, the bytes as they are. And how the log names that
// reading.
std::string AnsiText(std::string_view bytes);
std::string AnsiName();

}  // namespace installer
