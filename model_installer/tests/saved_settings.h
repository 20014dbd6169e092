#pragma once

#include <string>
#include <string_view>

#include "settings_text.h"

// A settings text, given as UTF-8, as an editor saves it in `encoding`: UTF-8 with or without its
// mark, UTF-16 of either byte order with its mark, or (kAnsi) Windows-1252 for the characters it
// shares with Latin-1, which is all the tests write.
inline std::string SavedAs(std::string_view utf8, installer::SettingsEncoding encoding) {
    using installer::SettingsEncoding;
    if (encoding == SettingsEncoding::kUtf8) return std::string(utf8);
    if (encoding == SettingsEncoding::kUtf8Marked) return "\xEF\xBB\xBF" + std::string(utf8);
    std::u32string characters;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            character = character << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        }
        characters += character;
        at += length;
    }
    std::string bytes;
    if (encoding == SettingsEncoding::kAnsi) {
        for (const char32_t character : characters) bytes += static_cast<char>(character);
        return bytes;
    }
    const bool bigEndian = encoding == SettingsEncoding::kUtf16BigEndian;
    const auto unit = [&](char32_t value) {
        const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    unit(0xFEFF);
    for (const char32_t character : characters) {
        if (character < 0x10000) {
            unit(character);
        } else {
            unit(0xD800 + ((character - 0x10000) >> 10));
            unit(0xDC00 + ((character - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}
