#include "request_file.h"

#include <algorithm>
#include <cstring>

#include "block_reader.h"

namespace seal {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = '\x1A';

void AppendWithoutCr(std::string& line, const char* begin, const char* end) {
    std::copy_if(begin, end, std::back_inserter(line), [](char c) { return c != kCarriageReturn; });
}

const char* FindLast(const char* begin, const char* end, char c) {
    const std::string_view run(begin, static_cast<std::size_t>(end - begin));
    const std::size_t at = run.rfind(c);
    return at == std::string_view::npos ? nullptr : begin + at;
}

const char* FindFirstOrEnd(const char* begin, const char* end, char c) {
    const void* hit = std::memchr(begin, c, static_cast<std::size_t>(end - begin));
    return hit ? static_cast<const char*>(hit) : end;
}

// Splits the byte stream into lines and keeps only the last complete one and the one being read.
// A line ends at LF (CR LF counts as one break) and at a Ctrl-Z inside a line; a CR anywhere else
// is dropped yet counts as a byte of the line; a Ctrl-Z where a line would start ends the text.
// Line boundaries fall only on LF and Ctrl-Z, so whole runs of lines are skipped by searching back
// for LF instead of being copied: only the line that may turn out to be the last is ever stored.
class LastLineScanner {
  public:
    // Returns false once the text has ended at a Ctrl-Z.
    bool Feed(const char* pos, const char* end) {
        while (pos < end) {
            const char* ctrlZ = FindFirstOrEnd(pos, end, kCtrlZ);
            FeedPlainRun(pos, ctrlZ);
            if (ctrlZ == end) break;
            if (!started_) return false;
            EndLine();
            pos = ctrlZ + 1;
        }
        return true;
    }

    std::string Finish() {
        if (started_) EndLine();
        return std::move(last_);
    }

  private:
    // A run of bytes holding no Ctrl-Z.
    void FeedPlainRun(const char* begin, const char* end) {
        if (begin == end) return;
        if (const char* lastBreak = FindLast(begin, end, kLineFeed)) {
            const char* previousBreak = FindLast(begin, lastBreak, kLineFeed);
            if (previousBreak) {
                current_.clear();
                AppendWithoutCr(current_, previousBreak + 1, lastBreak);
            } else {
                AppendWithoutCr(current_, begin, lastBreak);
            }
            EndLine();
            begin = lastBreak + 1;
        }
        if (begin < end) {
            AppendWithoutCr(current_, begin, end);
            started_ = true;
        }
    }

    void EndLine() {
        last_.swap(current_);
        current_.clear();
        started_ = false;
    }

    std::string current_;
    std::string last_;
    bool started_ = false;  // some byte of the current line, a dropped CR included, was read
};

}  // namespace

std::string_view Trim(std::string_view text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string ReadRequestLine(const std::string& path) {
    LastLineScanner scanner;
    const bool read = ReadFileInBlocks(
        path, [&](const char* begin, const char* end) { return scanner.Feed(begin, end); });
    if (!read) return {};
    return std::string(Trim(scanner.Finish()));
}

Request SplitRequest(std::string_view line) {
    Request request;
    request.identArq = std::string(line.substr(0, 2));
    request.comandoUSB = std::string(line.size() > 2 ? line.substr(2) : std::string_view{});
    request.texto = std::string(Trim(request.comandoUSB));
    request.tamanho = static_cast<std::int32_t>(request.texto.size() / 2);
    return request;
}

}  // namespace seal
