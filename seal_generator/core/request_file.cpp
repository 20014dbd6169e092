#include "request_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "block_reader.h"
#include "hex.h"

namespace seal {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = '\x1A';
// One pair more than the payload buffer takes: a payload text cut here still fails to decode, as
// the whole of it would.
constexpr std::size_t kLongestKeptText = 2 * static_cast<std::size_t>(kPayloadCapacity) + 2;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// A line of the request file, kept as the request it holds and built as its bytes arrive: the
// line's leading blanks are never kept, blanks are held back until a later byte shows they are
// inside the line, and the payload text stops growing once it is too long to decode. So memory
// stays bounded however long the line, and every line that could be sealed gives its whole
// request.
class RequestLine {
  public:
    void Append(std::string_view bytes) {
        for (const char c : bytes) {
            if (texto_.size() == kLongestKeptText) return;  // nothing after it can matter
            if (IsBlank(c)) {
                if (held_.size() < BlanksWorthHolding()) held_ += c;
                continue;
            }
            for (const char blank : held_) Take(blank);
            held_.clear();
            Take(c);
        }
    }

    void Clear() {
        identArq_.clear();
        texto_.clear();
        held_.clear();
    }

    Request ToRequest() const {
        return Request{identArq_, texto_, static_cast<std::int32_t>(texto_.size() / 2)};
    }

  private:
    // A byte of the trimmed line.
    void Take(char c) {
        if (identArq_.size() < 2) {
            identArq_ += c;
        } else if ((!texto_.empty() || !IsBlank(c)) && texto_.size() < kLongestKeptText) {
            texto_ += c;
        }
    }

    // Blanks can still land in the kind code's second byte or inside the payload text; before
    // the line's first byte and before the payload text they are trimmed away.
    std::size_t BlanksWorthHolding() const {
        if (identArq_.empty()) return 0;
        if (identArq_.size() < 2) return 1;
        return texto_.empty() ? 0 : kLongestKeptText - texto_.size();
    }

    std::string identArq_;
    std::string texto_;
    std::string held_;  // blanks after the last byte above 0x20
};

void AppendWithoutCr(RequestLine& line, const char* begin, const char* end) {
    while (begin < end) {
        const void* cr = std::memchr(begin, kCarriageReturn, static_cast<std::size_t>(end - begin));
        const char* stop = cr ? static_cast<const char*>(cr) : end;
        line.Append(std::string_view(begin, static_cast<std::size_t>(stop - begin)));
        begin = stop + (cr ? 1 : 0);
    }
}

// The last `c` in the run, found with forward memchr over windows taken from the end: every C
// library makes memchr fast, while a portable backward scan goes byte by byte.
const char* FindLast(const char* begin, const char* end, char c) {
    constexpr std::size_t kWindow = 4096;
    while (end > begin) {
        const char* start = end - std::min(kWindow, static_cast<std::size_t>(end - begin));
        const char* last = nullptr;
        for (const char* at = start;;) {
            const void* hit = std::memchr(at, c, static_cast<std::size_t>(end - at));
            if (!hit) break;
            last = static_cast<const char*>(hit);
            at = last + 1;
        }
        if (last) return last;
        end = start;
    }
    return nullptr;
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

    Request Finish() {
        if (started_) EndLine();
        return last_.ToRequest();
    }

  private:
    // A run of bytes holding no Ctrl-Z.
    void FeedPlainRun(const char* begin, const char* end) {
        if (begin == end) return;
        if (const char* lastBreak = FindLast(begin, end, kLineFeed)) {
            const char* previousBreak = FindLast(begin, lastBreak, kLineFeed);
            if (previousBreak) {
                current_.Clear();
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
        std::swap(last_, current_);
        current_.Clear();
        started_ = false;
    }

    RequestLine current_;
    RequestLine last_;
    bool started_ = false;  // some byte of the current line, a dropped CR included, was read
};

}  // namespace

Request ReadRequest(const std::string& path, const FileReader& read) {
    // Where the system cannot keep writers out of the read, another program may rewrite the file
    // meanwhile: only a read it did not change is sealed, and a file that keeps changing counts as
    // missing, as one another program holds open for writing does.
    constexpr int kReadings = 5;
    for (int reading = 0; reading < kReadings; ++reading) {
        LastLineScanner scanner;
        const auto feed = [&](const char* begin, const char* end) {
            return scanner.Feed(begin, end);
        };
        const BlockRead result = read(path, feed);
        if (result == BlockRead::kFailed) return {};
        if (result == BlockRead::kRead) return scanner.Finish();
    }
    return {};
}

Request SplitRequest(std::string_view line) {
    RequestLine request;
    request.Append(line);
    return request.ToRequest();
}

}  // namespace seal
