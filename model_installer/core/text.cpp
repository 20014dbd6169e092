/*
 * Trims, converts and compares text byte by byte without the C locale, so results do not change
 * with the user's settings.
 */
#include "text.h"

#include <algorithm>

namespace installer {
namespace {

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string_view Trim(std::string_view text) {
    // The cast matters where char is signed: a byte such as 0xE9 would be negative and count as
    // blank.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerChar);
    return lower;
}

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpperChar);
    return upper;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    // Texts of different length compare unequal, and neither is copied.
    return std::ranges::equal(a, b, [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

}  // namespace installer
