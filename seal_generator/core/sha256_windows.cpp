#include <windows.h>
#include <bcrypt.h>

#include "seal_error.h"
#include "sha256.h"
#include "win32_handle.h"

namespace seal {
namespace {

void CloseAlgorithm(BCRYPT_ALG_HANDLE algorithm) { ::BCryptCloseAlgorithmProvider(algorithm, 0); }
void DestroyHash(BCRYPT_HASH_HANDLE hash) { ::BCryptDestroyHash(hash); }

using UniqueAlgorithm = UniqueHandle<BCRYPT_ALG_HANDLE, &CloseAlgorithm>;
using UniqueHash = UniqueHandle<BCRYPT_HASH_HANDLE, &DestroyHash>;

constexpr ULONG kDigestSize = 32;

void Check(NTSTATUS status) {
    if (!BCRYPT_SUCCESS(status)) throw Error("SHA-256 failed");
}

}  // namespace

// The system's SHA-256. Created, fed and finished step by step rather than with the one-call
// BCryptHash, which Windows before 10 lacks: the program must still start there.
std::string Sha256Digest(std::string_view bytes) {
    BCRYPT_ALG_HANDLE opened = nullptr;
    Check(::BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    const UniqueAlgorithm algorithm(opened);
    BCRYPT_HASH_HANDLE created = nullptr;
    Check(::BCryptCreateHash(algorithm.get(), &created, nullptr, 0, nullptr, 0, 0));
    const UniqueHash hash(created);
    // The call takes no const input, yet only reads it.
    Check(::BCryptHashData(hash.get(), reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                           static_cast<ULONG>(bytes.size()), 0));
    std::string digest(kDigestSize, '\0');
    Check(::BCryptFinishHash(hash.get(), reinterpret_cast<PUCHAR>(digest.data()), kDigestSize, 0));
    return digest;
}

}  // namespace seal
