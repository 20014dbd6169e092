#include <sha2.h>

#include <cstdint>

#include "sha256.h"

namespace seal {

// libmd's digest: a process with a window has it loaded already (the X libraries need it), and it
// asks for no start-up of its own, where a general cryptography library would load its
// configuration and its algorithm tables first.
std::string Sha256Digest(std::string_view bytes) {
    SHA2_CTX context;
    SHA256Init(&context);
    SHA256Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256Final(digest, &context);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

}  // namespace seal
