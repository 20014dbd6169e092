#pragma once

#include <string>
#include <string_view>

namespace seal {

// The 32-byte SHA-256 digest of `bytes`.
std::string Sha256Digest(std::string_view bytes);

}  // namespace seal
