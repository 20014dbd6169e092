#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <thread>

#include "case_name.h"
#include "child_process.h"
#include "seal.h"
#include "temp_folder.h"
#include "write_signals.h"

namespace seal {
namespace {

const std::string kSealed = "abc" + Sha256Digest("abc");
const std::string kOldContents = "old contents";

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

void Own(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    ASSERT_EQ(::lchown(path.c_str(), uid, gid), 0) << path;
    ::chmod(path.c_str(), mode);
}

void Own(const std::string& path, uid_t uid, mode_t mode) { Own(path, uid, uid, mode); }

bool RunAsRoot() { return ::geteuid() == 0; }

// seal.bin with the old contents, owned by `uid` (and the group of that number) with `mode`.
std::function<void(const std::string&)> OldFile(uid_t uid, mode_t mode) {
    return [=](const std::string& folder) {
        WriteBytes(folder + "/seal.bin", kOldContents);
        Own(folder + "/seal.bin", uid, mode);
    };
}

struct ReplaceCase {
    const char* name;
    std::function<void(const std::string& folder)> arrange;  // in the test, before the child
    std::function<void()> prepare;                           // in the child, before the write
    std::string target;                                      // in the folder
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool inPlace;  // the same file written, rather than a new one renamed over it
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

// Runs the rest of the child without /proc: an empty file system mounted over it, in a mount
// namespace of the child's own, which ends with it.
void HideProc() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
        ::_exit(5);
    }
}

class SealFileReplaceTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(SealFileReplaceTest, NewBytesOwnerAndModeAndNoTemporaryLeft) {
    const ReplaceCase& c = GetParam();
    if (!RunAsRoot()) GTEST_SKIP() << "needs root to set up other users' files";
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    const std::string target = folder / c.target;
    if (c.arrange) c.arrange(folder.path().string());
    const struct stat before = StatOf(target);

    EXPECT_EQ(ErrorInChild(c.prepare, [&] { WriteScratchFile(target, kSealed); }), "");

    EXPECT_EQ(ReadBytes(target), kSealed);
    const struct stat after = StatOf(target);
    EXPECT_TRUE(S_ISREG(after.st_mode));
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    if (before.st_ino != 0) {
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
    }
    EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{c.target});
}

const std::string kLongName = std::string(246, 'n') + ".bin";  // 250 bytes; the limit is 255

INSTANTIATE_TEST_SUITE_P(
    Replacements, SealFileReplaceTest,
    testing::Values(
        ReplaceCase{"KeepsPermissions", OldFile(0, 0640), nullptr, "seal.bin", 0640, 0, 0, false},
        ReplaceCase{"SetIdAndStickyBitsDropped", OldFile(0, 07755), nullptr, "seal.bin", 0755, 0, 0,
                    false},
        ReplaceCase{"RootKeepsTheOwner", OldFile(kNobody, 0644), nullptr, "seal.bin", 0644, kNobody,
                    kNobody, false},
        // A plain write as root goes through a read-only mode too.
        ReplaceCase{"ReadOnlyFileAsRoot", OldFile(0, 0444), nullptr, "seal.bin", 0444, 0, 0, false},
        ReplaceCase{"InPlaceWhenTheFolderTakesNoNewFile", OldFile(kNobody, 0644),
                    BecomeUnprivileged, "seal.bin", 0644, kNobody, kNobody, true},
        // A sticky folder lets no one rename over another user's file, however writable.
        ReplaceCase{"InPlaceWhenTheFolderRefusesTheRename",
                    [](const std::string& folder) {
                        ::chmod(folder.c_str(), 01777);
                        OldFile(0, 0666)(folder);
                    },
                    BecomeUnprivileged, "seal.bin", 0666, 0, 0, true},
        ReplaceCase{"WithoutProc", OldFile(0, 0640), HideProc, "seal.bin", 0640, 0, 0, false},
        ReplaceCase{"NewFileTakesTheUmask", nullptr, [] { ::umask(027); }, "new.bin", 0640, 0, 0,
                    false},
        ReplaceCase{"LongName", nullptr, [] { ::umask(022); }, kLongName, 0644, 0, 0, false}),
    CaseName);

// Two members of a team share a folder (mode 775) and seal.bin (mode 660). Each run leaves the
// file its first owner's and the team's, so that no member's next run is refused.
TEST(SealFileWriting, ASharedFileKeepsItsOwnerAndGroupWhoeverWritesIt) {
    const SharedGroup team = FindSharedGroup();
    if (!RunAsRoot()) GTEST_SKIP() << "needs root to act as two users";
    if (!team.found) GTEST_SKIP() << "needs the system's users daemon and bin and group users";
    TempFolder folder;
    Own(folder.path().string(), 0, team.group, 0775);
    const std::string target = folder / "seal.bin";
    const auto asMember = [&](uid_t uid, gid_t gid) {
        return [=] {
            if (::setgroups(1, &team.group) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(3);
        };
    };
    const auto first = asMember(team.first, team.firstsOwnGroup);
    const auto second = asMember(team.second, team.secondsOwnGroup);
    const struct {
        uid_t owner;  // of seal.bin before the run
        std::function<void()> member;
        bool inPlace;
    } runs[] = {
        // The second member cannot give a new file to the first: the file is written in place.
        {team.first, second, true},
        {team.first, first, false},
        // Their own file, replaced whole, keeps the team's group rather than taking their own.
        {team.second, second, false},
        {team.second, first, true},
    };
    for (const auto& run : runs) {
        WriteBytes(target, kOldContents);
        Own(target, run.owner, team.group, 0660);
        const struct stat before = StatOf(target);
        EXPECT_EQ(ErrorInChild(run.member, [&] { WriteScratchFile(target, kSealed); }), "");
        EXPECT_EQ(ReadBytes(target), kSealed);
        const struct stat after = StatOf(target);
        EXPECT_EQ(after.st_uid, run.owner);
        EXPECT_EQ(after.st_gid, team.group);
        EXPECT_EQ(after.st_mode & 07777, 0660);
        EXPECT_EQ(after.st_ino == before.st_ino, run.inPlace);
        EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"seal.bin"});
    }
}

// A run killed between naming its temporary file and the rename leaves it behind: the next save
// removes it once an hour old, and nothing else (a fresh one another run may be writing, a link,
// a folder, another name).
TEST(SealFileWriting, ASaveRemovesOnlyStaleTemporaryFilesOfItsOwn) {
    TempFolder folder;
    const timespec twoHoursAgo{std::time(nullptr) - 2 * 60 * 60, 0};
    const timespec times[] = {twoHoursAgo, twoHoursAgo};
    const auto age = [&](const std::string& name) {
        ::utimensat(AT_FDCWD, (folder / name).c_str(), times, AT_SYMLINK_NOFOLLOW);
    };
    for (const char* name : {".selvor-k1lled", ".selvor-fresh1", ".selvor-abc1234",
                             ".selvor-ABC123", "selvor-abc123", ".selvor-abc12"}) {
        WriteBytes(folder / name, "left");
    }
    ::mkdir((folder / ".selvor-folder").c_str(), 0700);
    ASSERT_EQ(::symlink(".selvor-fresh1", (folder / ".selvor-link00").c_str()), 0);
    for (const char* name : {".selvor-k1lled", ".selvor-abc1234", ".selvor-ABC123", "selvor-abc123",
                             ".selvor-abc12", ".selvor-folder", ".selvor-link00"}) {
        age(name);
    }

    WriteScratchFile(folder / "seal.bin", kSealed);

    EXPECT_EQ(NamesIn(folder.path()),
              (std::set<std::string>{".selvor-fresh1", ".selvor-abc1234", ".selvor-ABC123",
                                     "selvor-abc123", ".selvor-abc12", ".selvor-folder",
                                     ".selvor-link00", "seal.bin"}));
}

TEST(SealFileWriting, DevicesAndFifosAreWrittenInPlace) {
    WriteSealFile("/dev/null", kSealed);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    TempFolder folder;
    const std::string fifo = folder / "seal.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WriteSealFile(fifo, kSealed);
    char buffer[256];
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), kSealed + "\r\n");
}

// Fills the FIFO's buffer, so that the next write waits for its reader.
void FillFifo(const std::string& fifo) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    const std::string chunk(4096, 'x');
    while (::write(writer, chunk.data(), chunk.size()) > 0) {
    }
    ::close(writer);
}

// The reader of a FIFO leaves once the program has opened it: the write fails with the system's
// reason, and the program, which ignores the signal that would kill it, lives to show it.
TEST(SealFileWriting, AFifosReaderLeavingAfterTheOpenFailsTheWrite) {
    TempFolder folder;
    const std::string fifo = folder / "seal.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        void (*write)(const std::string&, std::string_view);
        std::string message;
    } cases[] = {
        {WriteScratchFile, "Broken pipe"},
        {WriteSealFile, "Stream write error: Broken pipe"},
    };
    for (const auto& c : cases) {
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        FillFifo(fifo);
        const int opens = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(opens, fifo.c_str(), IN_OPEN), 0);
        std::thread leave([&] {
            pollfd opened{opens, POLLIN, 0};
            ::poll(&opened, 1, 60'000);
            ::close(reader);
        });
        // The program's process holds no reader of its own.
        const auto asTheProgram = [&] {
            ::close(reader);
            IgnoreWriteSignals();
        };
        EXPECT_EQ(ErrorInChild(asTheProgram, [&] { c.write(fifo, kSealed); }), c.message);
        leave.join();
        ::close(opens);
    }
}

struct FailureCase {
    const char* name;
    std::function<void(const std::string& folder)> arrange;  // in the test, before the child
    std::function<void()> prepare;                           // in the child, before the write
    std::string target;                                      // relative to the folder
    std::string scratchMessage;
    std::string sealMessage;  // "<path>" stands for the target's full path
};

void LimitFileSize() {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The write passes the limit midway and the process dies of it: a run killed during the save.
void DieAtFileSizeLimit() {
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class SealFileFailureTest : public testing::TestWithParam<FailureCase> {};

// seal.bin holds the old contents; a case may make it another user's, or the destination of the
// target when the target is a link.
TEST_P(SealFileFailureTest, TargetUnchangedAndNoTemporaryLeft) {
    const FailureCase& c = GetParam();
    if (!RunAsRoot()) GTEST_SKIP() << "needs root to set up other users' files";
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    WriteBytes(folder / "seal.bin", kOldContents);
    if (c.arrange) c.arrange(folder.path().string());
    const std::string target = c.target.front() == '/' ? c.target : folder / c.target;
    const auto namesBefore = NamesIn(folder.path());
    const struct stat before = StatOf(folder / "seal.bin");

    const std::string scratch = ErrorInChild(c.prepare, [&] { WriteScratchFile(target, kSealed); });
    const std::string seal = ErrorInChild(c.prepare, [&] { WriteSealFile(target, kSealed); });

    EXPECT_EQ(scratch, c.scratchMessage);
    std::string sealMessage = c.sealMessage;
    if (const auto at = sealMessage.find("<path>"); at != std::string::npos)
        sealMessage.replace(at, 6, target);
    EXPECT_EQ(seal, sealMessage);
    EXPECT_EQ(ReadBytes(folder / "seal.bin"), kOldContents);
    const struct stat after = StatOf(folder / "seal.bin");
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(NamesIn(folder.path()), namesBefore);
}

// Cases that refuse an ordinary user run as one; as root they set the files up for one.
void ForNobody(const std::string& folder) {
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0) << folder;
}

const char* const kLinkRefused = "Too many levels of symbolic links";

INSTANTIATE_TEST_SUITE_P(
    Failures, SealFileFailureTest,
    testing::Values(
        FailureCase{"DiskFull", nullptr, nullptr, "/dev/full", "Disk full",
                    "Stream write error: No space left on device"},
        FailureCase{"FileSizeLimit", nullptr, LimitFileSize, "seal.bin", "Disk full",
                    "Stream write error: File too large"},
        FailureCase{"KilledDuringTheWrite", nullptr, DieAtFileSizeLimit, "seal.bin", "", ""},
        FailureCase{"MissingFolder", nullptr, nullptr, "no/such/folder/seal.bin", "File not found",
                    "Cannot create file \"<path>\". No such file or directory"},
        FailureCase{"FolderNotWritable",
                    [](const std::string& folder) { ::chmod(folder.c_str(), 0555); },
                    BecomeUnprivileged, "new.bin", "File access denied",
                    "Cannot create file \"<path>\". Permission denied"},
        FailureCase{"ReadOnlyFileOfTheUser",
                    [](const std::string& folder) {
                        ForNobody(folder);
                        Own(folder + "/seal.bin", kNobody, 0444);
                    },
                    BecomeUnprivileged, "seal.bin", "File access denied",
                    "Cannot create file \"<path>\". Permission denied"},
        FailureCase{"AnotherUsersFileInTheUsersFolder", ForNobody, BecomeUnprivileged, "seal.bin",
                    "File access denied", "Cannot create file \"<path>\". Permission denied"},
        FailureCase{"TargetIsAFolder",
                    [](const std::string& folder) { ::mkdir((folder + "/dir").c_str(), 0755); },
                    nullptr, "dir", "Is a directory",
                    "Cannot create file \"<path>\". Is a directory"},
        FailureCase{"FifoWithoutAReader",
                    [](const std::string& folder) { ::mkfifo((folder + "/fifo").c_str(), 0666); },
                    nullptr, "fifo", "No such device or address",
                    "Cannot create file \"<path>\". No such device or address"},
        // Links planted by an ordinary user in a folder of theirs, the program run as root.
        FailureCase{"LinkToARootSetIdFile",
                    [](const std::string& folder) {
                        ForNobody(folder);
                        Own(folder + "/seal.bin", 0, 04755);
                        PlantLink("seal.bin", folder + "/link.bin");
                    },
                    nullptr, "link.bin", kLinkRefused,
                    std::string("Cannot create file \"<path>\". ") + kLinkRefused},
        FailureCase{"LinkToAFifo",
                    [](const std::string& folder) {
                        ForNobody(folder);
                        ::mkfifo((folder + "/fifo").c_str(), 0666);
                        PlantLink("fifo", folder + "/link.bin");
                    },
                    nullptr, "link.bin", kLinkRefused,
                    std::string("Cannot create file \"<path>\". ") + kLinkRefused},
        FailureCase{"LinkToNothing",
                    [](const std::string& folder) {
                        ForNobody(folder);
                        PlantLink("absent.bin", folder + "/link.bin");
                    },
                    nullptr, "link.bin", kLinkRefused,
                    std::string("Cannot create file \"<path>\". ") + kLinkRefused}),
    CaseName);

}  // namespace
}  // namespace seal
