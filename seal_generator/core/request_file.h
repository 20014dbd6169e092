#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace seal {

inline constexpr const char* kRequestFileName = "GerarSelvor.txt";

// Removes every byte up to 0x20 (blanks and control characters) from both ends.
std::string_view Trim(std::string_view text);

// The last line of the request file, trimmed. A missing, unreadable or failing file gives the
// empty line: the request file is the technician's, and its absence is an empty request.
std::string ReadRequestLine(const std::string& path);

struct Request {
    std::string identArq;    // the kind code: the line's first two bytes
    std::string comandoUSB;  // the payload text: the line from its third byte on, untrimmed
    std::string texto;       // the payload text trimmed at both ends
    std::int32_t tamanho;    // payload bytes: texto's length div 2
};

Request SplitRequest(std::string_view line);

}  // namespace seal
