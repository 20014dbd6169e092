#pragma once

#include <string>
#include <string_view>

#include "request_file.h"
#include "sha256.h"

namespace seal {

inline constexpr const char* kScratchFileName = "Selvor.bin";

// The payload bytes followed by their digest. A payload that cannot be decoded (a pair that is
// not hex, more pairs than the buffer holds) throws seal::Error: the run then stops silently.
std::string SealedBytes(const Request& request);

// What a seal file holds: the sealed bytes as they are, then CR LF, which every seal file has
// always ended with.
std::string SealFileBytes(std::string_view sealed);

// Writes the sealed bytes to `path`; a failure throws the I/O error with its code's text.
void WriteScratchFile(const std::string& path, std::string_view sealed);

// Writes the seal file at the path the user chose; a failure throws "Cannot create file ..."
// or "Stream write error...".
void WriteSealFile(const std::string& path, std::string_view sealed);

}  // namespace seal
