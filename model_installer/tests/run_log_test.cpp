// The run's log on any platform: where it goes, which old logs go, how far it grows, and that no
// password reaches it.
#include "run_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "core_path.h"
#include "executable_path.h"
#include "temp_folder.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

RunStart StartAt(int day, int second, unsigned long processId) {
    return {{2026, 12, day, 21, 42, second, 0}, processId};
}

// The log's lines without the time before each, after checking that every one has it.
std::vector<std::string> Lines(const std::string& path) {
    std::string text = ReadBytes(fs::u8path(path));
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // Windows' UTF-8 mark
    std::vector<std::string> lines;
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*?)\r?)");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, stamped)) << line;
        lines.push_back(match[1]);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RunLog, GoesToTheFirstFolderThatTakesItsFile) {
    TempFolder root;
    WriteBytes(root.path() / "plain-file", "");
    const std::string name = RunLogName(StartAt(15, 33, 1234));
    EXPECT_EQ(name, "Dravelin-20261215-214233-1234.log");
    const std::string beside = CorePath(root.path() / "beside");
    fs::create_directory(root.path() / "beside");
    const std::string notAFolder = CorePath(root.path() / "plain-file" / "log");
    const std::string missing = CorePath(root.path() / "missing");
    const std::string madeIfMissing = CorePath(root.path() / "state" / "quilvane-rw");
    const struct {
        const char* name;
        std::vector<RunLogFolder> folders;
        std::string expected;  // the folder; "" when none takes it
    } cases[] = {
        {"First", {{beside, false}, {madeIfMissing, true}}, beside},
        {"FirstCannotBeWritten", {{notAFolder, true}, {beside, false}}, beside},
        {"MissingAndNotToBeMade", {{missing, false}, {madeIfMissing, true}}, madeIfMissing},
        {"Nowhere", {{notAFolder, true}, {missing, false}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            RunLog log(c.folders, StartAt(15, 33, 1234));
            log.Write("linha");
            EXPECT_EQ(log.Path(),
                      c.expected.empty() ? "" : platform::PathInFolder(c.expected, name));
            if (!c.expected.empty()) {
                EXPECT_EQ(Lines(log.Path()), std::vector<std::string>{"linha"});
            }
        }
        EXPECT_FALSE(fs::exists(root.path() / "missing"));
        fs::remove_all(root.path() / "state");
        fs::remove(root.path() / "beside" / name);
    }
}

// A file of the log's name, or a link under it, is never written to or through: the next folder
// takes the log.
TEST(RunLog, AnExistingFileOrLinkOfItsNameIsLeftAlone) {
    TempFolder root;
    const RunStart start = StartAt(15, 33, 1234);
    const fs::path first = root.path() / "first", second = root.path() / "second";
    fs::create_directory(first);
    fs::create_directory(second);
    WriteBytes(root.path() / "target", "alvo");
    const std::vector<RunLogFolder> folders = {{CorePath(first), false}, {CorePath(second), false}};
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "file");
        const fs::path taken = first / RunLogName(start);
        if (link) {
            // mingw's library makes no links: there only the file is tried.
            std::error_code unsupported;
            fs::create_symlink(root.path() / "target", taken, unsupported);
            if (unsupported) continue;
        } else {
            WriteBytes(taken, "outro");
        }
        {
            RunLog log(folders, start);
            log.Write("linha");
            EXPECT_EQ(log.Path(), CorePath(second / RunLogName(start)));
        }
        EXPECT_EQ(ReadBytes(root.path() / "target"), "alvo");
        if (!link) {
            EXPECT_EQ(ReadBytes(taken), "outro");
        }
        fs::remove(taken);
        fs::remove(second / RunLogName(start));
    }
}

// The newest runs' logs stay, this one's among them; nothing else in the folder is touched, not
// even names that only look like a log's.
TEST(RunLog, KeepsTheLastTenRunsAndRemovesNothingElse) {
    TempFolder folder;
    const std::vector<std::string> others = {
        "Dravelin-20261215-214233-1234.log.bak", "Dravelin-20261215-214233-.log",
        "Dravelin-2026121-214233-1234.log",      "dravelin-20261201-000000-1.log",
        "Dravelin-20261201-00000x-1.log",        "notas.txt",
    };
    for (const std::string& name : others) WriteBytes(folder.path() / name, "");
    // Ten earlier runs, the two oldest in the same second: their processes, 99 and 100, are told
    // apart as numbers.
    WriteBytes(folder.path() / RunLogName(StartAt(1, 0, 99)), "");
    for (int day = 1; day <= 9; ++day)
        WriteBytes(folder.path() / RunLogName(StartAt(day, 0, 100)), "");

    const RunLog log({{CorePath(folder.path()), false}}, StartAt(12, 0, 7));
    std::vector<std::string> kept = others;
    for (int day = 1; day <= 9; ++day) kept.push_back(RunLogName(StartAt(day, 0, 100)));
    kept.push_back(RunLogName(StartAt(12, 0, 7)));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FileNames(folder.path()), kept);
}

// Lines past the bound are dropped, once said so; the lines that tell how the run went still find
// room after it, as long as any could be; the file never grows beyond the bound.
TEST(RunLog, StopsAtItsBoundAndSaysSoOnceButKeepsRoomForTheOutcome) {
    TempFolder folder;
    RunLog log({{CorePath(folder.path()), false}}, StartAt(15, 33, 1234));
    const std::string line(kRunLogLineLimit, 'x');
    // The longest an outcome line can be: every character four bytes.
    std::string outcome;
    for (std::size_t i = 0; i < 2 * kRunLogLineLimit; ++i) outcome += "\xF0\x9D\x84\x9E";
    for (std::size_t i = 0; i < 2 * kRunLogLimit / line.size(); ++i) log.Write(line);
    log.Write("depois do limite");
    for (std::size_t i = 0; i < kOutcomeLinesKept; ++i) log.WriteOutcome(outcome);
    log.Write("depois do fim");
    EXPECT_LE(fs::file_size(fs::u8path(log.Path())), kRunLogLimit);
    const std::vector<std::string> lines = Lines(log.Path());
    ASSERT_GT(lines.size(), 150u);
    const std::size_t ordinary = lines.size() - kOutcomeLinesKept - 1;
    EXPECT_TRUE(
        std::all_of(lines.begin(), lines.begin() + ordinary, [&](auto& l) { return l == line; }));
    EXPECT_EQ(lines[ordinary],
              "Registro abreviado: atingiu o limite de 256 KiB; daqui em diante, só o resultado da "
              "execução.");
    const std::string cut = outcome.substr(0, 4 * kRunLogLineLimit) + "… (2000 caracteres)";
    EXPECT_TRUE(
        std::all_of(lines.begin() + ordinary + 1, lines.end(), [&](auto& l) { return l == cut; }));
}

// A line too long to read is cut, its length told in characters, and one broken over several lines
// is one line of the log; a value pasted by mistake is quoted cut, shorter still.
TEST(RunLog, ALongLineIsCutAndEveryLineIsOne) {
    TempFolder folder;
    RunLog log({{CorePath(folder.path()), false}}, StartAt(15, 33, 1234));
    log.Write(std::string(kRunLogLineLimit, 'a'));
    log.Write(std::string(kRunLogLineLimit + 1, 'b'));
    log.Write(std::string(kRunLogLineLimit - 1, 'c') + "ção");
    log.Write("primeira\r\n\nsegunda\rterceira\n");
    EXPECT_EQ(
        Lines(log.Path()),
        (std::vector<std::string>{std::string(kRunLogLineLimit, 'a'),
                                  std::string(kRunLogLineLimit, 'b') + "… (1001 caracteres)",
                                  std::string(kRunLogLineLimit - 1, 'c') + "ç… (1002 caracteres)",
                                  "primeira segunda terceira"}));
    EXPECT_EQ(LoggedValue(std::string(kLoggedValueLimit, 'v')),
              std::string(kLoggedValueLimit, 'v'));
    EXPECT_EQ(LoggedValue(std::string(52'000, 'v')),
              std::string(kLoggedValueLimit, 'v') + "… (52000 caracteres)");
}

TEST(RunLog, APasswordNeverShows) {
    const struct {
        std::string line;
        std::string logged;
    } cases[] = {
        {"Password=s3cr=t", "Password=***"},
        {"PASSWORD=", "PASSWORD=***"},
        {"Db_PassWord=x", "Db_PassWord=***"},
        {"password s3cret", "***"},  // no "=": a name alone, kept as it was written
        {"User_Name=SYSDBA", "User_Name=SYSDBA"},
        {"Database=/dados/password.fdb", "Database=/dados/password.fdb"},
        {"Passwort=x", "Passwort=x"},
        // Names and values pasted by mistake, cut.
        {"Custom String=" + std::string(400, 'v'),
         "Custom String=" + std::string(300, 'v') + "… (400 caracteres)"},
        {std::string(400, 'k') + "=v", std::string(300, 'k') + "… (400 caracteres)=v"},
        {std::string(400, 'k'), std::string(300, 'k') + "… (400 caracteres)"},
        {"Password" + std::string(400, 'k') + "=x",
         "Password" + std::string(292, 'k') + "… (408 caracteres)=***"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoggedSetting(c.line), c.logged) << c.line;
}

}  // namespace
}  // namespace installer
