#include "settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "param_list.h"
#include "text.h"

namespace installer {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// Closes the descriptor however the read ends.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path)
        // Non-blocking, so that a FIFO with no writer reads as empty instead of hanging.
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // Bytes read, 0 at the end, -1 on failure (EINTR retried).
    ssize_t Read(char* buffer, std::size_t size) {
        ssize_t n;
        do {
            n = ::read(fd_, buffer, size);
        } while (n < 0 && errno == EINTR);
        return n;
    }

  private:
    int fd_;
};

}  // namespace

// Takes the text piece by piece, splits it into lines and files each line under its section.
class SettingsFile::Reader {
  public:
    // False once a NUL byte has ended the text: nothing after it counts. A CR LF ends a line and
    // then an empty one, which counts for nothing, so CR and LF may each be taken as a line end.
    bool Take(std::string_view bytes) {
        const std::size_t nul = bytes.find('\0');
        if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
        for (std::size_t pos = 0; pos < bytes.size();) {
            const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
            pending_.append(bytes.substr(pos, end - pos));
            if (end < bytes.size()) EndLine();
            pos = end + 1;
        }
        return nul == std::string_view::npos;
    }

    SettingsFile Finish() {
        EndLine();
        return std::move(file_);
    }

  private:
    void EndLine() {
        const std::string_view line = Trim(pending_);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current_ = &file_.sections_[AsciiLower(Trim(line.substr(1, line.size() - 2)))];
            current_->Clear();  // a later occurrence of the name replaces the earlier ones
        } else if (current_ && !line.empty() && line.front() != ';') {
            // Stored as key=value with both parts trimmed, or as it is without a "=".
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) {
                current_->Add(line);
            } else {
                current_->Add(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
            }
        }
        pending_.clear();
    }

    SettingsFile file_;
    ParamList* current_ = nullptr;  // no section yet: lines are ignored
    std::string pending_;           // the line read so far
};

SettingsFile SettingsFile::Load(const std::string& path) {
    ReadOnlyFile file(path);
    if (!file.IsOpen()) return {};
    Reader reader;
    std::vector<char> block(kBlockSize);
    for (;;) {
        const ssize_t n = file.Read(block.data(), block.size());
        if (n < 0) return {};
        if (n == 0 || !reader.Take({block.data(), static_cast<std::size_t>(n)})) break;
    }
    return reader.Finish();
}

SettingsFile SettingsFile::Parse(std::string_view bytes) {
    Reader reader;
    reader.Take(bytes);
    return reader.Finish();
}

ParamList SettingsFile::Section(std::string_view section) const& {
    const ParamList* lines = FindSection(section);
    return lines ? *lines : ParamList();
}

ParamList SettingsFile::Section(std::string_view section) && {
    const auto found = sections_.find(AsciiLower(section));
    return found == sections_.end() ? ParamList() : std::move(found->second);
}

std::string SettingsFile::Value(std::string_view section, std::string_view key) const {
    const ParamList* lines = FindSection(section);
    return lines ? lines->Value(key) : std::string();
}

const ParamList* SettingsFile::FindSection(std::string_view section) const {
    const auto found = sections_.find(AsciiLower(section));
    return found == sections_.end() ? nullptr : &found->second;
}

}  // namespace installer
