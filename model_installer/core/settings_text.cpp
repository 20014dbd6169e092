/*
 * Tells a text's encoding from its first bytes, turns UTF-16 into UTF-8 piece by piece and checks
 * whether bytes are well-formed UTF-8. In the decoder, bytes pair up into 16-bit units, units into
 * characters, and characters are appended to out_ as UTF-8. A byte or a high surrogate still
 * waiting for its other half is kept in the object between calls, so the pieces must come in file
 * order, with Finish after the last. The decoder does not drop a byte-order mark: one left in its
 * input comes out as U+FEFF.
 */
#include "settings_text.h"

#include <utility>

namespace installer {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

TextMark MarkOf(std::string_view head) {
    if (head.starts_with(kUtf8Mark)) return {SettingsEncoding::kUtf8Marked, kUtf8Mark.size()};
    if (head.starts_with(kUtf16LittleEndianMark)) {
        return {SettingsEncoding::kUtf16LittleEndian, kUtf16LittleEndianMark.size()};
    }
    if (head.starts_with(kUtf16BigEndianMark)) {
        return {SettingsEncoding::kUtf16BigEndian, kUtf16BigEndianMark.size()};
    }
    // kAnsi is only provisional here: UTF-8 without a mark gets it too, as telling the two apart
    // takes the content.
    return {SettingsEncoding::kAnsi, 0};
}

std::string Utf16Decoder::Take(std::string_view bytes) {
    const auto unitAt = [this](std::string_view pair) {
        // Through unsigned char, because a signed char from 0x80 up would spread its sign bits
        // over the other half of the unit.
        const auto first = static_cast<unsigned char>(pair[0]);
        const auto second = static_cast<unsigned char>(pair[1]);
        return static_cast<std::uint16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
    };
    std::size_t at = 0;
    if (!odd_.empty() && !bytes.empty()) {
        odd_ += bytes.front();
        TakeUnit(unitAt(odd_));
        odd_.clear();
        at = 1;
    }
    for (; at + 1 < bytes.size(); at += 2) TakeUnit(unitAt(bytes.substr(at, 2)));
    odd_ = bytes.substr(at);
    return std::exchange(out_, {});
}

std::string Utf16Decoder::Finish() {
    // A high surrogate and an odd byte left together give one U+FFFD, not two.
    if (pendingHigh_ != 0 || !odd_.empty()) Put(kReplacement);
    pendingHigh_ = 0;
    odd_.clear();
    return std::exchange(out_, {});
}

void Utf16Decoder::TakeUnit(std::uint16_t unit) {
    if (pendingHigh_ != 0) {
        const std::uint16_t high = std::exchange(pendingHigh_, 0);
        if (IsLowSurrogate(unit)) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            Put(0x10000 + (static_cast<char32_t>(high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        // Only the lone high surrogate is replaced; the unit after it is still handled below, as
        // it may be a character or start a new pair.
        Put(kReplacement);
    }
    if (IsHighSurrogate(unit)) {
        pendingHigh_ = unit;
    } else {
        Put(IsLowSurrogate(unit) ? kReplacement : unit);
    }
}

// Does not check its argument: TakeUnit passes no surrogate and nothing above U+10FFFF. U+20AC,
// for example, takes the three-byte branch and becomes E2 82 AC.
void Utf16Decoder::Put(char32_t character) {
    const auto byte = [this](char32_t bits) { out_ += static_cast<char>(bits); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | character >> 6);
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        byte(0xE0 | character >> 12);
        byte(0x80 | (character >> 6 & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | character >> 18);
        byte(0x80 | (character >> 12 & 0x3F));
        byte(0x80 | (character >> 6 & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

// Empty and pure ASCII text also pass, so true alone does not show that a text holds a byte above
// 127.
bool IsUtf8(std::string_view text) {
    const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char lead = byteAt(at);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // The second byte's range is narrower after some leads: that is what keeps out overlong
        // forms, surrogates and code points above U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // A continuation byte with no lead ends here, as do C0 and C1, which could only start
            // overlong forms, and F5 and above.
            return false;
        }
        // The length is tested first, so that byteAt never reads past the end: E2 82 at the end of
        // the text leaves 2 bytes where 3 are needed.
        if (text.size() - at < length || byteAt(at + 1) < low || byteAt(at + 1) > high) {
            return false;
        }
        for (std::size_t i = 2; i < length; ++i) {
            if (byteAt(at + i) < 0x80 || byteAt(at + i) > 0xBF) return false;
        }
        at += length;
    }
    return true;
}

std::string EncodingName(SettingsEncoding encoding) {
    switch (encoding) {
        case SettingsEncoding::kUtf8:
            return "UTF-8 sem BOM";
        case SettingsEncoding::kUtf8Marked:
            return "UTF-8 com BOM";
        case SettingsEncoding::kUtf16LittleEndian:
            return "UTF-16 LE (Unicode)";
        case SettingsEncoding::kUtf16BigEndian:
            return "UTF-16 BE (Unicode big endian)";
        case SettingsEncoding::kAnsi:
            // Leaves the switch for the platform's own name, which on Windows includes the code
            // page number.
            break;
    }
    return AnsiName();
}

}  // namespace installer
