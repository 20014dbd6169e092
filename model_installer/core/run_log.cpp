#include "run_log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "executable_path.h"
#include "text.h"

namespace installer {
namespace {

constexpr std::string_view kPrefix = "Dravelin-";
constexpr std::string_view kSuffix = ".log";
// Said once, in place of every ordinary line the bound leaves out; its room is kept for it.
constexpr std::string_view kCut =
    "Registro abreviado: atingiu o limite de 256 KiB; daqui em diante, só o resultado da "
    "execução.";
constexpr std::size_t kLineOverhead = 32;  // the time before a line and its end, at most
// A line cut at kRunLogLineLimit characters of up to four bytes each, and the length told.
constexpr std::size_t kLongestLine = 4 * kRunLogLineLimit + 32 + kLineOverhead;
// What the ordinary lines leave free: the cut's line and the outcome's.
constexpr std::size_t kOutcomeRoom = kCut.size() + kLineOverhead + kOutcomeLinesKept * kLongestLine;
static_assert(kOutcomeRoom < kRunLogLimit / 4);

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// `text` whole when it has at most `limit` characters, else its first `limit` and its length.
// Characters are counted as UTF-8's, which the core's text is.
std::string Abridged(std::string_view text, std::size_t limit) {
    std::size_t characters = 0, cut = text.size();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (IsContinuationByte(text[at])) continue;
        if (characters == limit) cut = at;
        ++characters;
    }
    if (characters <= limit) return std::string(text);
    return std::string(text.substr(0, cut)) + "… (" + std::to_string(characters) + " caracteres)";
}

// Each run of line breaks becomes one blank, so that every line of the file carries its time.
std::string OnOneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        line.append(text.substr(at, end - at));
        at = text.find_first_not_of("\r\n", end);
        if (at == std::string_view::npos) break;
        if (end < at) line += ' ';
    }
    return line;
}

std::filesystem::path FsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2026-12-15 21:42:33.123"
std::string Stamp(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    return text;
}

// Oldest first: by the start in the name, then by the process, as a number.
bool StartedBefore(const std::string& a, const std::string& b) {
    const auto key = [](std::string_view name) {
        name.remove_prefix(kPrefix.size());
        name.remove_suffix(kSuffix.size());
        const std::string_view process = name.substr(16);
        return std::make_tuple(name.substr(0, 15), process.size(), process);
    };
    return key(a) < key(b);
}

// Leaves the newest kRunLogsKept logs in `folder`, this run's `own` among them whatever its name
// says. Nothing but logs of the name's pattern is looked at; what cannot be removed stays.
void RemoveOldLogs(const std::filesystem::path& folder, const std::string& own) {
    std::vector<std::string> logs;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = Utf8Name(entry->path());
        if (IsRunLogName(name) && name != own) logs.push_back(name);
    }
    if (logs.size() < kRunLogsKept) return;
    std::sort(logs.begin(), logs.end(), StartedBefore);
    for (std::size_t i = 0; i + kRunLogsKept - 1 < logs.size(); ++i) {
        std::filesystem::remove(folder / FsPath(logs[i]), error);
    }
}

}  // namespace

std::string RunLogName(const RunStart& start) {
    const LocalTime& t = start.time;
    char name[64];
    std::snprintf(name, sizeof name, "Dravelin-%04d%02d%02d-%02d%02d%02d-%lu.log", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, start.processId);
    return name;
}

bool IsRunLogName(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
    // YYYYMMDD-HHMMSS-PID
    return name.size() > 16 && AllDigits(name.substr(0, 8)) && name[8] == '-' &&
           AllDigits(name.substr(9, 6)) && name[15] == '-' && AllDigits(name.substr(16));
}

std::string LoggedSetting(std::string_view line) {
    // A line without "=" is a name alone, and may still be a password someone wrote there.
    const std::size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    const bool secret = AsciiLower(name).find("password") != std::string::npos;
    if (equals == std::string_view::npos) return secret ? "***" : LoggedValue(line);
    return LoggedValue(name) + "=" + (secret ? "***" : LoggedValue(line.substr(equals + 1)));
}

std::string LoggedValue(std::string_view value) { return Abridged(value, kLoggedValueLimit); }

RunLog::RunLog() = default;
RunLog::~RunLog() = default;
RunLog::RunLog(RunLog&&) noexcept = default;
RunLog& RunLog::operator=(RunLog&&) noexcept = default;

RunLog::RunLog(const std::vector<RunLogFolder>& folders, const RunStart& start) {
    const std::string name = RunLogName(start);
    for (const RunLogFolder& folder : folders) {
        if (folder.path.empty()) continue;
        const std::string path = platform::PathInFolder(folder.path, name);
        file_ = CreateNew(path);
        if (!file_ && folder.makeIfMissing && MakeFolder(folder.path)) file_ = CreateNew(path);
        if (!file_) continue;
        path_ = path;
        RemoveOldLogs(FsPath(folder.path), name);
        return;
    }
}

RunLog RunLog::ForThisRun() { return RunLog(RunLogFolders(), {LocalTimeNow(), ThisProcessId()}); }

void RunLog::Write(std::string_view text) { Add(text, false); }

void RunLog::WriteOutcome(std::string_view text) { Add(text, true); }

void RunLog::Add(std::string_view text, bool outcome) {
    if (!file_ || (cut_ && !outcome)) return;
    const std::string line = OnOneLine(Abridged(text, kRunLogLineLimit));
    const std::size_t bound = outcome ? kRunLogLimit : kRunLogLimit - kOutcomeRoom;
    if (written_ + line.size() + kLineOverhead > bound) {
        if (!outcome) {
            cut_ = true;
            Append(kCut);
        }
        return;
    }
    Append(line);
}

void RunLog::Append(std::string_view text) {
    written_ += WriteLine(*file_, Stamp(LocalTimeNow()) + " " + std::string(text));
}

}  // namespace installer
