#include "seal.h"

#include <openssl/evp.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "atomic_file.h"
#include "hex.h"
#include "io_error.h"

namespace seal {
namespace {

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

Error ScratchFileFailure(WriteStep, int err, const std::string&) {
    return IoError(err == 0 ? ENOSPC : err);
}

std::string FullPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::unique_ptr<char, decltype(&::free)> cwd(::getcwd(nullptr, 0), &::free);
    return cwd ? std::string(cwd.get()) + "/" + path : path;
}

Error SealFileFailure(WriteStep step, int err, const std::string& path) {
    if (step == WriteStep::kCreate) {
        return Error("Cannot create file \"" + FullPath(path) + "\". " + SystemErrorText(err), err);
    }
    if (err == 0) return Error("Stream write error");
    return Error("Stream write error: " + SystemErrorText(err), err);
}

}  // namespace

std::string Sha256Digest(std::string_view bytes) {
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

std::string SealedBytes(const Request& request) {
    const std::string payload = DecodePayload(request.texto, request.tamanho);
    return payload + Sha256Digest(payload);
}

std::string SealFileBytes(std::string_view sealed) { return std::string(sealed) + "\r\n"; }

void WriteScratchFile(const std::string& path, std::string_view sealed) {
    WriteFileAtomically(path, sealed, ScratchFileFailure);
}

void WriteSealFile(const std::string& path, std::string_view sealed) {
    WriteFileAtomically(path, SealFileBytes(sealed), SealFileFailure);
}

}  // namespace seal
