#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// A folder a run's log may go to, in the order they are tried.
struct RunLogFolder {
    std::string path;
    bool makeIfMissing;
};

// A moment on this computer's clock, in its local time.
struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};

// What names a run's log: when the run started, and its process.
struct RunStart {
    LocalTime time;
    unsigned long processId;
};

// The runs whose logs are kept, this one included, and the bytes a run's log may grow to.
inline constexpr std::size_t kRunLogsKept = 10;
inline constexpr std::size_t kRunLogLimit = std::size_t{256} * 1024;
// The characters of one line, and of one value a line quotes, beyond which the rest is left out
// and the length told: a value pasted by mistake must not fill the log.
inline constexpr std::size_t kRunLogLineLimit = 1000;
inline constexpr std::size_t kLoggedValueLimit = 300;
// The lines that tell how the run went, which always find room in the log.
inline constexpr std::size_t kOutcomeLinesKept = 12;

// What a run did and why it stopped, for the technician to read afterwards or send to support, in
// a file of its own: "Dravelin-20261215-214233-1234.log", named by the run's start and process, so
// that no two runs share one. Each line carries its time and is written at once, so that a run
// that crashes leaves what it had come to. The file is made only where none of that name exists,
// and never through a link; once it is, the oldest logs of that name's pattern beyond
// kRunLogsKept go. A log that cannot be written is absent: nothing the run does changes for it.
class RunLog {
  public:
    // A log that writes nowhere.
    RunLog();
    // The log in the first of `folders` where its file can be made (a folder made first when it
    // is missing and may be); nowhere when none takes it.
    RunLog(const std::vector<RunLogFolder>& folders, const RunStart& start);
    ~RunLog();
    RunLog(RunLog&&) noexcept;
    RunLog& operator=(RunLog&&) noexcept;

    // This run's log, in this platform's folders (RunLogFolders).
    static RunLog ForThisRun();

    // Adds one line, after its time; its line breaks become blanks, and past kRunLogLineLimit
    // characters it is cut, its length told. Once the log has grown to kRunLogLimit, less the
    // room kept for the outcome, the lines that follow are dropped, once said so.
    void Write(std::string_view text);
    // Adds a line that tells how the run went: the database opened or why not, each model's
    // outcome, the end and its status. It goes into the room kept for such lines, however much
    // came before; kOutcomeLinesKept of them always fit.
    void WriteOutcome(std::string_view text);
    // The file's path; "" when the log writes nowhere.
    const std::string& Path() const { return path_; }

  private:
    // The platform's part: the open file, made only where no file of its name is, never through
    // a link; a line written whole with the platform's line end (the bytes written, 0 when it
    // failed); a folder made with those above it.
    struct File;
    struct FileCloser {
        void operator()(File* file) const;
    };
    using FileHandle = std::unique_ptr<File, FileCloser>;
    static FileHandle CreateNew(const std::string& path);
    static std::size_t WriteLine(File& file, std::string_view text);
    static bool MakeFolder(const std::string& path);

    void Add(std::string_view text, bool outcome);
    void Append(std::string_view text);

    FileHandle file_;
    std::string path_;
    std::size_t written_ = 0;
    bool cut_ = false;  // the ordinary lines have reached their bound
};

// "Dravelin-20261215-214233-1234.log"
std::string RunLogName(const RunStart& start);
// Whether `name` is one RunLogName gives: only such files are ever removed.
bool IsRunLogName(std::string_view name);

// A settings line as the log shows it: the value of a key whose name holds "password", in any
// ASCII case, is "***", whatever it was (a line without "=" that holds it is "***" whole); any
// other value as LoggedValue shows it.
std::string LoggedSetting(std::string_view line);
// A value as the log quotes it: whole up to kLoggedValueLimit characters, else that many and its
// length: "xxxx… (52000 caracteres)".
std::string LoggedValue(std::string_view value);

// This platform's part.
// Where this platform's logs go, in the order tried.
std::vector<RunLogFolder> RunLogFolders();
LocalTime LocalTimeNow();
unsigned long ThisProcessId();

}  // namespace installer
