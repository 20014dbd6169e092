#include <windows.h>

#include <bcrypt.h>

#include "seal_error.h"
#include "sha256.h"
#include "system_library_windows.h"
#include "win32_handle.h"

namespace seal {
namespace {

[[noreturn]] void Fail() { throw Error("SHA-256 failed"); }

void Check(NTSTATUS status) {
    if (!BCRYPT_SUCCESS(status)) Fail();
}

// The system's cryptography library, loaded from the system folder at first use rather than
// imported: an import is looked for beside the program first. Kept for the program's life.
class Bcrypt {
  public:
    static const Bcrypt& Get() {
        static const Bcrypt loaded;
        return loaded;
    }

  private:
    // First: loaded before the entries below are looked up in it.
    platform::UniqueModule module_ = LoadSystemLibrary(L"bcrypt.dll");

    template <typename Function>
    Function Entry(const char* name) const {
        if (!module_) Fail();
        const FARPROC entry = ::GetProcAddress(module_.get(), name);
        if (!entry) Fail();
        return reinterpret_cast<Function>(reinterpret_cast<void*>(entry));
    }

    Bcrypt() {}

  public:
    decltype(&::BCryptOpenAlgorithmProvider) openAlgorithmProvider =
        Entry<decltype(&::BCryptOpenAlgorithmProvider)>("BCryptOpenAlgorithmProvider");
    decltype(&::BCryptCloseAlgorithmProvider) closeAlgorithmProvider =
        Entry<decltype(&::BCryptCloseAlgorithmProvider)>("BCryptCloseAlgorithmProvider");
    decltype(&::BCryptCreateHash) createHash =
        Entry<decltype(&::BCryptCreateHash)>("BCryptCreateHash");
    decltype(&::BCryptHashData) hashData = Entry<decltype(&::BCryptHashData)>("BCryptHashData");
    decltype(&::BCryptFinishHash) finishHash =
        Entry<decltype(&::BCryptFinishHash)>("BCryptFinishHash");
    decltype(&::BCryptDestroyHash) destroyHash =
        Entry<decltype(&::BCryptDestroyHash)>("BCryptDestroyHash");
};

void CloseAlgorithm(BCRYPT_ALG_HANDLE algorithm) {
    Bcrypt::Get().closeAlgorithmProvider(algorithm, 0);
}
void DestroyHash(BCRYPT_HASH_HANDLE hash) { Bcrypt::Get().destroyHash(hash); }

using UniqueAlgorithm = platform::UniqueAny<BCRYPT_ALG_HANDLE, &CloseAlgorithm>;
using UniqueHash = platform::UniqueAny<BCRYPT_HASH_HANDLE, &DestroyHash>;

constexpr ULONG kDigestSize = 32;

}  // namespace

// The system's SHA-256. Created, fed and finished step by step rather than with the one-call
// BCryptHash, which Windows before 10 lacks: the program must still start there.
std::string Sha256Digest(std::string_view bytes) {
    const Bcrypt& bcrypt = Bcrypt::Get();
    BCRYPT_ALG_HANDLE opened = nullptr;
    Check(bcrypt.openAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    const UniqueAlgorithm algorithm(opened);
    BCRYPT_HASH_HANDLE created = nullptr;
    Check(bcrypt.createHash(algorithm.get(), &created, nullptr, 0, nullptr, 0, 0));
    const UniqueHash hash(created);
    // The call takes no const input, yet only reads it.
    Check(bcrypt.hashData(hash.get(), reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                          static_cast<ULONG>(bytes.size()), 0));
    std::string digest(kDigestSize, '\0');
    Check(bcrypt.finishHash(hash.get(), reinterpret_cast<PUCHAR>(digest.data()), kDigestSize, 0));
    return digest;
}

}  // namespace seal
