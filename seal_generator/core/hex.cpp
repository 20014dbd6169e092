/*
 * Converts bytes to upper-case hexadecimal text and back; decoding accepts either case and throws
 * on the first bad pair.
 */
#include "hex.h"

#include "seal_error.h"

namespace seal {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string BytesToHexString(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Unsigned, since a negative char such as 0xAB would shift to an index before the table.
    for (unsigned char b : bytes) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0F]);
    }
    return hex;
}

// The caller must make sure that text holds at least 2 * pairs characters, as the indexing is
// unchecked. A count of zero or less gives an empty result.
std::string DecodePayload(std::string_view text, std::int32_t pairs) {
    std::string bytes;
    for (std::int32_t i = 0; i < pairs; ++i) {
        const int high = HexDigitValue(text[2 * static_cast<std::size_t>(i)]);
        const int low = HexDigitValue(text[2 * static_cast<std::size_t>(i) + 1]);
        if (high < 0 || low < 0) throw Error("payload pair " + std::to_string(i) + " is not hex");
        if (i >= kPayloadCapacity) throw Error("payload longer than the buffer");
        // For "4F", 4 << 4 | 15 gives 79.
        bytes.push_back(static_cast<char>(high << 4 | low));
    }
    return bytes;
}

}  // namespace seal
