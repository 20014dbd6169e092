// The pieces of the settings files' encoding rule: what counts as UTF-8, and UTF-16 decoded
// however the file's bytes arrive.
#include "settings_text.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

using namespace std::string_literals;

TEST(SettingsText, OnlyWellFormedUtf8IsUtf8) {
    const struct {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"Ascii", "Database=C:\\dados", true},
        {"TwoBytes", "Rel\xC3\xB3gios", true},
        {"ThreeBytes", "\xE2\x82\xAC", true},
        {"FourBytes", "\xF0\x9D\x84\x9E", true},
        {"HighestCodePoint", "\xF4\x8F\xBF\xBF", true},
        {"NulIsAscii", "a\0b"s, true},
        {"Latin1Byte", "Rel\xF3gios", false},
        {"LoneContinuation", "\x80", false},
        {"CutShort", "Rel\xC3", false},
        {"CutShortBeforeAscii", "\xE2\x82z", false},
        {"OverlongTwoBytes", "\xC0\xAF", false},
        {"OverlongThreeBytes", "\xE0\x80\xAF", false},
        {"OverlongFourBytes", "\xF0\x80\x80\xAF", false},
        {"Surrogate", "\xED\xA0\x80", false},
        {"AboveU10FFFF", "\xF4\x90\x80\x80", false},
        {"LeadF5", "\xF5\x80\x80\x80", false},
        {"Windows1252Quotes", "\x93texto\x94", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.name;
}

TEST(SettingsText, TheMarkNamesTheEncoding) {
    const struct {
        std::string head;
        SettingsEncoding encoding;
        std::size_t size;
    } cases[] = {
        {"\xEF\xBB\xBF", SettingsEncoding::kUtf8Marked, 3},
        {"\xFF\xFE[", SettingsEncoding::kUtf16LittleEndian, 2},
        {"\xFE\xFF\0"s, SettingsEncoding::kUtf16BigEndian, 2},
        {"\xEF\xBB", SettingsEncoding::kAnsi, 0},  // a file cut inside the mark has none
        {"[Co", SettingsEncoding::kAnsi, 0},
        {"", SettingsEncoding::kAnsi, 0},
    };
    for (const auto& c : cases) {
        const TextMark mark = MarkOf(c.head);
        EXPECT_EQ(mark.encoding, c.encoding) << c.head;
        EXPECT_EQ(mark.size, c.size) << c.head;
    }
}

// Blocks may end anywhere, inside a unit or between the halves of a pair: the text is the same as
// when it comes whole. A surrogate without its pair, or a byte without its unit, is U+FFFD.
TEST(SettingsText, Utf16DecodesAlikeHoweverItsBytesArrive) {
    const struct {
        const char* name;
        std::u16string units;
        bool oddByte;  // one byte more at the end
        std::string utf8;
    } cases[] = {
        {"Accents", u"Relógios ÁREA", false, "Rel\xC3\xB3gios \xC3\x81REA"},
        {"Bmp", u"\u20AC\u6642", false, "\xE2\x82\xAC\xE6\x99\x82"},
        {"SurrogatePair", u"a\U0001D11Eb", false,
         "a\xF0\x9D\x84\x9E"
         "b"},
        {"LoneHigh",
         u"a\xD834"
         u"b",
         false,
         "a\xEF\xBF\xBD"
         "b"},
        {"LoneLow",
         u"a\xDD1E"
         u"b",
         false,
         "a\xEF\xBF\xBD"
         "b"},
        {"HighAtTheEnd", u"a\xD834", false, "a\xEF\xBF\xBD"},
        {"OddByteAtTheEnd", u"ab", true, "ab\xEF\xBF\xBD"},
        {"Nul", u"a\0b"s, false, "a\0b"s},
    };
    for (const bool bigEndian : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (bigEndian ? " big endian" : ""));
            std::string bytes;
            for (const char16_t unit : c.units) {
                const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit);
                bytes += bigEndian ? high : low;
                bytes += bigEndian ? low : high;
            }
            if (c.oddByte) bytes += 'x';
            Utf16Decoder whole(bigEndian);
            const std::string taken = whole.Take(bytes);
            EXPECT_EQ(taken + whole.Finish(), c.utf8);
            Utf16Decoder byByte(bigEndian);
            std::string text;
            for (const char byte : bytes) text += byByte.Take(std::string(1, byte));
            EXPECT_EQ(text + byByte.Finish(), c.utf8);
        }
    }
}

}  // namespace
}  // namespace installer
