#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "block_reader.h"

namespace seal {

inline constexpr const char* kRequestFileName = "GerarSelvor.txt";

struct Request {
    std::string identArq;  // the kind code: the trimmed line's first two bytes
    std::string texto;     // the payload text: the trimmed line from its third byte on, trimmed
    std::int32_t tamanho;  // payload bytes: texto's length div 2
};

// The request the last line of the request file holds. A missing, unreadable or failing file,
// or one that is no file at all (a device), gives the empty request: the request file is the
// technician's, and its absence is an empty request. So does a file another program holds open
// for writing, or opens so while it is read, and one it keeps rewriting while it is read: only a
// request read whole is sealed. `read` reads the file; a test may stand in for ReadFileInBlocks
// to open or change the file at a moment of its choosing.
using FileReader = std::function<BlockRead(const std::string& path, const BlockConsumer& consume)>;
Request ReadRequest(const std::string& path, const FileReader& read = ReadFileInBlocks);

// The request one line holds (a line as read: no line break, no CR in it). Bytes up to 0x20
// (blanks and control characters) are trimmed from both ends of the line and of its payload
// text. A payload text longer than any the payload buffer takes is cut one pair past that, so
// that it fails to decode just as the whole would, while memory stays bounded.
Request SplitRequest(std::string_view line);

}  // namespace seal
