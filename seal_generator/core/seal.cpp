#include "seal.h"

#include "atomic_file.h"
#include "full_path.h"
#include "hex.h"
#include "io_error.h"

namespace seal {
namespace {

Error ScratchFileFailure(WriteStep, int err, const std::string&) {
    // A write that stored nothing and reported nothing found the disk full.
    if (err == 0) return UserIoError(kIoDiskFull);
    return IoError(err);
}

Error SealFileFailure(WriteStep step, int err, const std::string& path) {
    if (step == WriteStep::kCreate) {
        return Error("Cannot create file \"" + FullPath(path) + "\". " + SystemErrorText(err), err);
    }
    if (err == 0) return Error("Stream write error");
    return Error("Stream write error: " + SystemErrorText(err), err);
}

}  // namespace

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
