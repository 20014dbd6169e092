#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdint>
#include <memory>

#include "seal_error.h"
#include "sha256.h"

namespace seal {
namespace {

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// On its first use OpenSSL 3 otherwise fills its legacy tables of every cipher and digest name and
// loads its error texts: half of what Selvor's one digest costs before its dialog shows. The digest
// is fetched by its own name and OpenSSL's error texts are never shown (a failure has its own
// message), so neither is wanted. The system's OpenSSL configuration is still read. The options
// count only in the process's first call into OpenSSL; later calls find it as that call left it.
constexpr std::uint64_t kInitOptions = OPENSSL_INIT_NO_ADD_ALL_CIPHERS |
                                       OPENSSL_INIT_NO_ADD_ALL_DIGESTS |
                                       OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS;

}  // namespace

std::string Sha256Digest(std::string_view bytes) {
    if (OPENSSL_init_crypto(kInitOptions, nullptr) != 1) throw Error("SHA-256 failed");
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        throw Error("SHA-256 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace seal
