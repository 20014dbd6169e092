// Where a client library named without a folder is looked for on Windows, and how a file of the
// other width is told from one this program can load, without loading either.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "client_library_places_windows.h"
#include "client_library_search.h"
#include "core_path.h"
#include "executable_path.h"
#include "installer_error.h"
#include "temp_folder.h"
#include "test_run_log.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace installer {
namespace {

constexpr bool kSixtyFourBits = sizeof(void*) == 8;
constexpr WORD kOwn = kSixtyFourBits ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;
constexpr WORD kOther = kSixtyFourBits ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64;

// The first bytes of a library built for `machine`: its DOS header, whose e_lfanew points past
// the DOS stub to the PE signature and the file header.
std::string LibraryHead(WORD machine, LONG at = 0x80) {
    std::string head(static_cast<std::size_t>(at) + 4 + sizeof(IMAGE_FILE_HEADER), '\0');
    IMAGE_DOS_HEADER dos{};
    dos.e_magic = IMAGE_DOS_SIGNATURE;
    dos.e_lfanew = at;
    std::memcpy(head.data(), &dos, sizeof dos);
    const DWORD signature = IMAGE_NT_SIGNATURE;
    std::memcpy(head.data() + at, &signature, sizeof signature);
    std::memcpy(head.data() + at + 4, &machine, sizeof machine);
    return head;
}

// Each place as where it is and its file, for a whole list to be compared at once.
std::vector<std::pair<std::string, std::string>> Listed(const std::vector<ClientPlace>& places) {
    std::vector<std::pair<std::string, std::string>> listed;
    for (const ClientPlace& place : places) listed.emplace_back(place.where, place.file);
    return listed;
}

TEST(ClientLibrarySearchWindows, TheMachineIsReadFromThePeHeader) {
    std::string notPe = LibraryHead(kOwn);
    notPe[0x80] = 'N';
    std::string pointsAway = LibraryHead(kOwn);
    const LONG away = 0x7FFFFFF0;
    std::memcpy(pointsAway.data() + offsetof(IMAGE_DOS_HEADER, e_lfanew), &away, sizeof away);
    const struct {
        const char* what;
        std::string head;
        std::optional<std::uint16_t> machine;
    } cases[] = {
        {"64-bit", LibraryHead(IMAGE_FILE_MACHINE_AMD64), IMAGE_FILE_MACHINE_AMD64},
        {"32-bit", LibraryHead(IMAGE_FILE_MACHINE_I386, 0xF0), IMAGE_FILE_MACHINE_I386},
        {"ARM64", LibraryHead(IMAGE_FILE_MACHINE_ARM64), IMAGE_FILE_MACHINE_ARM64},
        {"no MZ", "ELF" + LibraryHead(kOwn).substr(3), std::nullopt},
        {"no PE signature", notPe, std::nullopt},
        {"cut inside the file header", LibraryHead(kOwn).substr(0, 0x80 + 5), std::nullopt},
        {"cut inside the DOS header", LibraryHead(kOwn).substr(0, 0x20), std::nullopt},
        {"e_lfanew past the end", pointsAway, std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PeMachine(c.head), c.machine) << c.what;
    }
}

// Real files, as the search reads them: the program's own driver, and made-up heads.
TEST(ClientLibrarySearchWindows, AFileIsJudgedByItsWidth) {
    TempFolder folder;
    WriteBytes(folder.path() / "own.dll", LibraryHead(kOwn));
    WriteBytes(folder.path() / "other.dll", LibraryHead(kOther));
    WriteBytes(folder.path() / "text.dll", "not a library");
    using Fit = ClientCandidate::Fit;
    const struct {
        std::string file;
        Fit fit;
    } cases[] = {
        {CorePath(std::filesystem::u8path(platform::ExecutableFolder()) / "dbxfb.dll"), Fit::kFits},
        {CorePath(folder.path() / "own.dll"), Fit::kFits},
        {CorePath(folder.path() / "other.dll"), Fit::kOtherWidth},
        {CorePath(folder.path() / "text.dll"), Fit::kNone},
        {CorePath(folder.path() / "absent.dll"), Fit::kNone},
        {CorePath(folder.path() / "no folder" / "absent.dll"), Fit::kNone},
    };
    for (const auto& c : cases) {
        const ClientCandidate candidate = LookAtClientLibrary(c.file);
        EXPECT_EQ(candidate.fit, c.fit) << c.file;
        EXPECT_EQ(candidate.path, c.file);
    }
}

// PATH as Windows keeps it: only full paths count; nothing is expanded, and the current folder
// is never reached through an entry relative to it.
TEST(ClientLibrarySearchWindows, PathGivesItsFullPathsInOrder) {
    const auto places = PathPlaces(
        L"C:\\Tools;;bin;\"C:\\Program Files\\Firebird\";C:/Forward/;\\\\server\\share\\fb\\;C:;"
        L"\\rooted;%SystemRoot%\\fb;\"C:\\semi;colon\";C:\\;.",
        "fbclient.dll");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"no PATH", "C:\\Tools\\fbclient.dll"},
        {"no PATH: \"bin\" não é um caminho completo; passado", ""},
        {"no PATH", "C:\\Program Files\\Firebird\\fbclient.dll"},
        {"no PATH", "C:\\Forward\\fbclient.dll"},
        {"no PATH", "\\\\server\\share\\fb\\fbclient.dll"},
        {"no PATH: \"C:\" não é um caminho completo; passado", ""},
        {"no PATH: \"\\rooted\" não é um caminho completo; passado", ""},
        {"no PATH: \"%SystemRoot%\\fb\" não é um caminho completo; passado", ""},
        {"no PATH", "C:\\semi;colon\\fbclient.dll"},
        {"no PATH", "C:\\fbclient.dll"},
        {"no PATH: \".\" não é um caminho completo; passado", ""},
    };
    EXPECT_EQ(Listed(places), expected);
}

// A key of the test's own, laid out as Firebird's installers lay out theirs; removed after.
class InstancesKey {
  public:
    InstancesKey() {
        HKEY key = nullptr;
        EXPECT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0,
                                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        key_.reset(key);
    }
    ~InstancesKey() {
        key_.reset();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, parent_.c_str());
    }
    InstancesKey(const InstancesKey&) = delete;
    InstancesKey& operator=(const InstancesKey&) = delete;

    void Set(const wchar_t* name, DWORD type, const std::wstring& text) {
        EXPECT_EQ(
            ::RegSetValueExW(key_.get(), name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
    }
    HKEY get() const { return key_.get(); }

  private:
    std::wstring parent_ = L"Software\\Quilvane test " + std::to_wstring(::GetCurrentProcessId());
    std::wstring path_ = parent_ + L"\\Instances";
    platform::UniqueRegistryKey key_;
};

// DefaultInstance first, the others by name, whatever order the registry keeps them in.
TEST(ClientLibrarySearchWindows, InstancesDefaultFirstEachInItsFolderThenBin) {
    InstancesKey instances;
    instances.Set(L"Old", REG_SZ, L"C:\\Firebird_2_5\\");
    instances.Set(L"Relative", REG_SZ, L"Firebird");
    const DWORD number = 3;
    ASSERT_EQ(::RegSetValueExW(instances.get(), L"Number", 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&number), sizeof number),
              ERROR_SUCCESS);
    instances.Set(L"DefaultInstance", REG_SZ, L"C:\\Program Files\\Firebird\\Firebird_3_0");
    ::SetEnvironmentVariableW(L"QUILVANE_TEST_FIREBIRD", L"D:\\Firebird");
    instances.Set(L"Expanded", REG_EXPAND_SZ, L"%QUILVANE_TEST_FIREBIRD%\\");
    const auto places = InstancePlaces(instances.get(), "fbclient.dll");
    ::SetEnvironmentVariableW(L"QUILVANE_TEST_FIREBIRD", nullptr);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"na instância DefaultInstance do Firebird",
         "C:\\Program Files\\Firebird\\Firebird_3_0\\fbclient.dll"},
        {"na instância DefaultInstance do Firebird",
         "C:\\Program Files\\Firebird\\Firebird_3_0\\bin\\fbclient.dll"},
        {"na instância Expanded do Firebird", "D:\\Firebird\\fbclient.dll"},
        {"na instância Expanded do Firebird", "D:\\Firebird\\bin\\fbclient.dll"},
        {"na instância Old do Firebird", "C:\\Firebird_2_5\\fbclient.dll"},
        {"na instância Old do Firebird", "C:\\Firebird_2_5\\bin\\fbclient.dll"},
        {"na instância Relative do Firebird: \"Firebird\" não é um caminho completo", ""},
    };
    EXPECT_EQ(Listed(places), expected);
}

// The order on this machine: beside the program, the system folder, the registered instances
// (none in a test's prefix), PATH; the system folder, on PATH as a rule, is looked at once.
TEST(ClientLibrarySearchWindows, ThePlacesInTheirOrder) {
    std::wstring previous(32767, L'\0');
    previous.resize(::GetEnvironmentVariableW(L"PATH", previous.data(), 32767));
    const auto placesOn = [](const std::string& path) {
        ::SetEnvironmentVariableW(L"PATH", platform::Wide(path).c_str());
        return ClientLibraryPlaces("fbclient.dll", "C:\\Quilvane");
    };
    const std::string system = placesOn("").at(1).file;
    const auto places =
        placesOn("C:\\Tools;bin;" + system.substr(0, system.size() - sizeof "\\fbclient.dll" + 1));
    ::SetEnvironmentVariableW(L"PATH", previous.c_str());
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(places[0].where, "ao lado do programa");
    EXPECT_EQ(places[0].file, "C:\\Quilvane\\fbclient.dll");
    EXPECT_EQ(places[1].where, "na pasta do sistema");
    EXPECT_TRUE(places[1].file.ends_with("\\fbclient.dll")) << places[1].file;
    const std::string bits = kSixtyFourBits ? "64" : "32";
    EXPECT_EQ(places[2].where,
              "instâncias do Firebird em HKLM\\SOFTWARE\\Firebird Project\\Firebird "
              "Server\\Instances (registro de " +
                  bits + " bits): nenhuma");
    EXPECT_EQ(places[3].file, "C:\\Tools\\fbclient.dll");
    EXPECT_EQ(places[4].where, "no PATH: \"bin\" não é um caminho completo; passado");
}

// The search on real folders: the first file of this program's width wins; a file of the other
// width is passed over and, when nothing else is found, named with the package to take.
class ClientSearch : public testing::Test {
  protected:
    // A place "where" whose fbclient.dll holds `bytes`, or is absent.
    ClientPlace Place(const std::string& where, const std::optional<std::string>& bytes) {
        const std::filesystem::path folder = folder_.path() / where;
        std::filesystem::create_directories(folder);
        if (bytes) WriteBytes(folder / "fbclient.dll", *bytes);
        return {where, CorePath(folder / "fbclient.dll")};
    }
    std::string LogText() const {
        std::string text = ReadBytes(std::filesystem::u8path(log_.Path()));
        std::erase(text, '\r');
        return text;
    }
    bool Logged(const std::string& line) const {
        return LogText().find(" " + line + "\n") != std::string::npos;
    }

    TempFolder folder_;
    RunLog log_ = TestRunLog(CorePath(folder_.path()));
};

TEST_F(ClientSearch, TheFirstFileOfThisWidthIsTheOne) {
    const std::vector<ClientPlace> places = {
        Place("absent", std::nullopt), Place("other", LibraryHead(kOther)),
        Place("text", std::string("MZ")), Place("own", LibraryHead(kOwn)),
        Place("later", LibraryHead(kOwn))};
    EXPECT_EQ(FindClientLibraryIn("fbclient.dll", places, log_), places[3].file);
    const std::string own = kSixtyFourBits ? "64" : "32", other = kSixtyFourBits ? "32" : "64";
    EXPECT_TRUE(Logged("Biblioteca cliente fbclient.dll procurada:")) << LogText();
    EXPECT_TRUE(Logged("    absent: " + places[0].file + ": não existe.")) << LogText();
    EXPECT_TRUE(Logged("    other: " + places[1].file + ": é de " + other +
                       " bits; não serve a este Dravelin."))
        << LogText();
    EXPECT_TRUE(Logged("    text: " + places[2].file + ": não é uma biblioteca do Windows."))
        << LogText();
    EXPECT_TRUE(Logged("    own: " + places[3].file + ": achada; é de " + own + " bits."))
        << LogText();
    EXPECT_EQ(LogText().find("later"), std::string::npos) << LogText();
}

TEST_F(ClientSearch, OnlyTheOtherWidthNamesThePackageToTake) {
    const std::vector<ClientPlace> places = {Place("beside", LibraryHead(kOther)),
                                             Place("note", std::nullopt),
                                             Place("instance", LibraryHead(kOther))};
    const std::string other = kSixtyFourBits ? "32" : "64", own = kSixtyFourBits ? "64" : "32";
    const std::string arch = kSixtyFourBits ? "x86" : "x64";
    try {
        FindClientLibraryIn("fbclient.dll", places, log_);
        ADD_FAILURE() << "found a file of the other width";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "biblioteca cliente fbclient.dll achada só na outra arquitetura: " +
                      places[0].file + " é de " + other + " bits; " + places[2].file + " é de " +
                      other + " bits; este Dravelin é de " + own + " bits: use o pacote " + arch +
                      " (quilvane-rw-tools-" QUILVANE_VERSION "-windows-" + arch + ".zip)");
    }
}

// Nothing anywhere: the name goes on as it is, and the log says so after the places tried.
TEST_F(ClientSearch, NothingFoundLeavesTheNameAsItIs) {
    const std::vector<ClientPlace> places = {Place("beside", std::nullopt),
                                             {"no PATH: \"bin\" passado", ""}};
    EXPECT_EQ(FindClientLibraryIn("gds32.dll", places, log_), "gds32.dll");
    EXPECT_TRUE(Logged("    no PATH: \"bin\" passado.")) << LogText();
    EXPECT_TRUE(
        Logged("Biblioteca cliente gds32.dll não achada: o driver a recebe pelo nome, "
               "como está em dbxdrivers.ini."))
        << LogText();
}

// A name with a folder is the driver's to load as it stands: nothing is looked for.
TEST_F(ClientSearch, ANameWithAFolderIsTakenAsItIs) {
    for (const std::string name : {"C:\\Firebird\\fbclient.dll", "C:/Firebird/fbclient.dll",
                                   "cliente\\fbclient.dll", "C:fbclient.dll"}) {
        EXPECT_EQ(FindClientLibrary(name, CorePath(folder_.path()), log_), name);
    }
    EXPECT_EQ(LogText().find("procurada"), std::string::npos) << LogText();
}

}  // namespace
}  // namespace installer
