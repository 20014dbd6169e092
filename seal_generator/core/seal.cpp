/*
 * Turns a request into payload plus digest and saves it through WriteFileAtomically, each writer
 * passing its own failure handler.
 */
#include "seal.h"

#include "atomic_file.h"
#include "file_failures.h"
#include "hex.h"

namespace seal {

std::string SealedBytes(const Request& request) {
    const std::string payload = DecodePayload(request.texto, request.tamanho);
    // The digest covers the decoded bytes, not their hex text: 10 payload bytes give 42 sealed
    // bytes.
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
