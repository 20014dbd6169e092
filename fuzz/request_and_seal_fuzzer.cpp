// Any bytes as the request file: the reader must find the request the line rules give, and the
// seal step must either stop silently or seal exactly the payload the line asks for, and write it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "request_file.h"
#include "scratch_folder.h"
#include "seal.h"
#include "seal_error.h"

namespace {

// The largest payload the README promises to seal.
constexpr std::size_t kLargestPayload = 5001;
constexpr std::size_t kDigestSize = 32;
// Past this, a payload text can never be sealed and the reader keeps no more of it.
constexpr std::size_t kLongestKeptText = 2 * kLargestPayload + 2;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The line rules, one byte at a time: slow, but plain enough to be checked by eye against them.
std::string ExpectedLastLine(std::string_view file) {
    std::string last;
    std::string current;
    bool lineStarted = false;  // a byte of the current line, a dropped CR included, was read
    const auto endLine = [&] {
        last = current;
        current.clear();
        lineStarted = false;
    };
    for (const char c : file) {
        if (c == '\n') {
            endLine();
        } else if (c == '\r') {
            // Dropped wherever it stands; before a LF, the LF ends the line anyway.
            lineStarted = true;
        } else if (c == '\x1A') {
            if (!lineStarted) break;
            endLine();
        } else {
            current += c;
            lineStarted = true;
        }
    }
    if (lineStarted) endLine();
    return std::string(Trimmed(last));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The payload bytes the line asks to seal: its text after the two-byte kind code, trimmed, read
// as whole hex pairs (an odd last digit is ignored). Nothing when that cannot be sealed.
std::optional<std::string> ExpectedPayload(std::string_view line) {
    const std::string_view text = Trimmed(line.size() > 2 ? line.substr(2) : std::string_view{});
    const std::size_t pairs = text.size() / 2;
    if (pairs > kLargestPayload) return std::nullopt;
    std::string payload;
    for (std::size_t i = 0; i < pairs; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        payload.push_back(static_cast<char>(high * 16 + low));
    }
    return payload;
}

const ScratchFolder& Folder() {
    static const ScratchFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const ScratchFolder& folder = Folder();
    folder.Write(seal::kRequestFileName, input);

    const seal::Request request = seal::ReadRequest(folder / seal::kRequestFileName);
    const std::string lastLine = ExpectedLastLine(input);
    const std::string_view line = lastLine;
    Require(request.identArq == line.substr(0, 2), "the kind code opens the last line");
    const std::string_view text = Trimmed(line.size() > 2 ? line.substr(2) : std::string_view{});
    Require(request.texto == text.substr(0, kLongestKeptText),
            "the payload text follows the kind code, cut only where it is too long to seal");
    Require(request.tamanho == static_cast<std::int32_t>(request.texto.size() / 2),
            "the payload bytes are the text's whole pairs");
    const std::optional<std::string> payload = ExpectedPayload(line);
    std::string sealed;
    try {
        sealed = seal::SealedBytes(request);
    } catch (const seal::Error&) {
        Require(!payload, "a payload of hex pairs within the limit is sealed");
        return 0;
    }
    Require(payload.has_value(), "a payload that is not hex pairs within the limit stops");
    Require(request.tamanho >= 0 && static_cast<std::size_t>(request.tamanho) <= kLargestPayload,
            "a sealed payload is within the limit");
    Require(sealed.size() == static_cast<std::size_t>(request.tamanho) + kDigestSize,
            "the sealed bytes are the payload's length plus the digest's");
    Require(sealed == *payload + seal::Sha256Digest(*payload),
            "the sealed bytes are the payload followed by its SHA-256");

    constexpr std::string_view kSealFileName = "seal.bin";
    seal::WriteSealFile(folder / kSealFileName, sealed);
    Require(folder.Read(kSealFileName) == sealed + "\r\n",
            "the seal file holds the sealed bytes and CR LF");
    return 0;
}
