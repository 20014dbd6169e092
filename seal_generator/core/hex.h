#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace seal {

// The payload buffer holds 5,001 bytes; the 5,002nd pair does not fit.
inline constexpr std::int32_t kPayloadCapacity = 5001;

// Two upper-case hex digits per byte, high nibble first.
std::string BytesToHexString(std::string_view bytes);

// Decodes the first `pairs` hex pairs of `text` (either letter case). A pair that is not two hex
// digits, or a pair beyond the payload buffer, throws seal::Error.
std::string DecodePayload(std::string_view text, std::int32_t pairs);

}  // namespace seal
