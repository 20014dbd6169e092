/*
 * Lists, in search order, the places where a Firebird client library may lie on Windows, and
 * judges a file by its header without loading it. The list starts beside the program and goes on
 * through the system folder, the instances in the registry and PATH; a file listed earlier is not
 * listed again. A place with an empty file is only a note saying why nothing can be looked for
 * there. The judgement reads the start of the file, takes the processor from its PE header and
 * compares it with the program's own. Paths are UTF-16 towards the system and UTF-8 in the
 * results.
 */
#include "client_library_places_windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "executable_path.h"
#include "file_bytes.h"
#include "library_search_windows.h"
#include "run_log.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace installer {
namespace {

// The pointer's size settles the width at build time: with 8 bytes the program's own machine is
// AMD64 and the other is I386, with 4 the reverse.
constexpr bool kSixtyFourBits = sizeof(void*) == 8;
constexpr WORD kOwnMachine = kSixtyFourBits ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;
constexpr WORD kOtherMachine = kSixtyFourBits ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64;
// The installed instances, in the registry's view of the program's own width: a 64-bit Firebird
// registers in the 64-bit view, a 32-bit one in the 32-bit view (WOW6432Node), and only a client
// of the program's width can load.
constexpr wchar_t kInstancesKey[] = L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances";
constexpr REGSAM kOwnView = kSixtyFourBits ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
// Far more than any library's headers lie from its start.
constexpr std::size_t kHeadBytes = std::size_t{64} * 1024;

// Whatever is not I386 counts as 64, so callers pass only kOwnMachine or kOtherMachine, not a
// machine read from a file.
std::string WidthOf(WORD machine) { return machine == IMAGE_FILE_MACHINE_I386 ? "32" : "64"; }

// The package of the other width, as the zips are named.
std::string OtherPackage() {
    // The opposite of the program's own width: a 64-bit program names the x86 package.
    const std::string arch = kSixtyFourBits ? "x86" : "x64";
    return "o pacote " + arch + " (quilvane-rw-tools-" QUILVANE_VERSION "-windows-" + arch +
           ".zip)";
}

// Where the system's libraries lie for this program. A 32-bit program on 64-bit Windows is sent
// from System32 to the folder WOW64 keeps for 32-bit libraries; named as it is, the log tells
// where the file really lies. On 32-bit Windows there is none, and the call fails.
std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    // Stays 0 in a 64-bit program, so that the first test below goes straight to
    // GetSystemDirectoryW. Both calls return the length without the null, or the size needed when
    // the buffer is too small, hence the test against MAX_PATH. An empty result means that neither
    // call gave a folder.
    UINT length = 0;
    if constexpr (!kSixtyFourBits) length = ::GetSystemWow64DirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return {folder, length};
}

// `folder` (backslashes only) with none at its end, for a file name to follow.
std::string FolderOf(std::wstring folder) {
    while (folder.ends_with(L'\\') && !folder.ends_with(L":\\")) folder.pop_back();
    // The loop stops at a drive's root, and this takes the root's backslash too: "C:\" becomes
    // "C:".
    if (folder.ends_with(L'\\')) folder.pop_back();
    return platform::Utf8(folder);
}

// Compares the paths as text, ignoring case, without asking the disk: one file reached by a short
// name or a link counts as two.
bool SameFile(const std::string& a, const std::string& b) {
    return ::CompareStringOrdinal(platform::Wide(a).c_str(), -1, platform::Wide(b).c_str(), -1,
                                  TRUE) == CSTR_EQUAL;
}

// A file already looked at is left out: PATH holds the system folder, as a rule.
void Add(std::vector<ClientPlace>& places, std::vector<ClientPlace> more) {
    for (ClientPlace& place : more) {
        // Notes have no file and are all kept. For files the first entry wins, with its
        // description, and each is also compared with those just added from the same batch.
        const bool seen = !place.file.empty() && std::ranges::any_of(places, [&](const auto& p) {
            return SameFile(p.file, place.file);
        });
        if (!seen) places.push_back(std::move(place));
    }
}

std::string Quoted(std::wstring_view text) {
    return "\"" + LoggedValue(platform::Utf8(text)) + "\"";
}

std::wstring EnvironmentValue(const wchar_t* name) {
    // The first call returns the size with the null, the second the length without it: a value of
    // 5 characters gives 6, then 5. A missing variable gives 0 both times, and one that grew
    // between the calls gives a length not below the size; both end as an empty text.
    std::wstring value(::GetEnvironmentVariableW(name, nullptr, 0), L'\0');
    const DWORD length =
        ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    value.resize(length < value.size() ? length : 0);
    return value;
}

std::vector<ClientPlace> RegisteredInstancePlaces(const std::string& name) {
    const std::string where = std::string("instâncias do Firebird em HKLM\\") +
                              platform::Utf8(kInstancesKey) + " (registro de " +
                              WidthOf(kOwnMachine) + " bits)";
    HKEY opened = nullptr;
    const LSTATUS status =
        ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstancesKey, 0, KEY_QUERY_VALUE | kOwnView, &opened);
    const platform::UniqueRegistryKey instances(status == ERROR_SUCCESS ? opened : nullptr);
    // A missing key only means that no instance is registered, so its note differs from that of a
    // key that could not be read. The registry call returns its error code directly, and the
    // note's text is made from that.
    if (status == ERROR_FILE_NOT_FOUND) return {{where + ": nenhuma", ""}};
    if (status != ERROR_SUCCESS) {
        return {{where + ": não lidas; " + library_search::LoadFailureText(status), ""}};
    }
    return InstancePlaces(instances.get(), name);
}

}  // namespace

// Copies the headers out with memcpy, as the bytes need not be aligned for the structures. Gives
// nothing for a file that is too short, lacks either signature or has its PE header beyond the
// bytes given.
std::optional<std::uint16_t> PeMachine(std::string_view head) {
    IMAGE_DOS_HEADER dos;
    if (head.size() < sizeof dos) return std::nullopt;
    std::memcpy(&dos, head.data(), sizeof dos);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0) return std::nullopt;
    const auto at = static_cast<std::size_t>(dos.e_lfanew);
    DWORD signature;
    IMAGE_FILE_HEADER file;
    // The offset is not negative here, so the sum cannot wrap even with a 32-bit size. An offset
    // of 128 needs 128 + 4 + 20 = 152 bytes.
    if (head.size() < at + sizeof signature + sizeof file) return std::nullopt;
    std::memcpy(&signature, head.data() + at, sizeof signature);
    std::memcpy(&file, head.data() + at + sizeof signature, sizeof file);
    if (signature != IMAGE_NT_SIGNATURE) return std::nullopt;
    return file.Machine;
}

std::vector<ClientPlace> PathPlaces(std::wstring_view path, const std::string& name) {
    std::vector<ClientPlace> places;
    const auto take = [&](const std::wstring& entry) {
        // Doubled or trailing semicolons leave empty entries, which name no folder and get no
        // note.
        if (entry.empty()) return;
        std::wstring folder = entry;
        std::replace(folder.begin(), folder.end(), L'/', L'\\');
        if (!library_search::IsFullPath(folder)) {
            places.push_back(
                {"no PATH: " + Quoted(entry) + " não é um caminho completo; passado", ""});
            return;
        }
        places.push_back({"no PATH", platform::PathInFolder(FolderOf(folder), name)});
    };
    // A folder in quotes may hold a ";", as cmd reads it.
    std::wstring entry;
    bool quoted = false;
    for (const wchar_t c : path) {
        // Quotes are dropped wherever they stand and only switch the meaning of ";": C:\a;"D:\b;c"
        // gives C:\a and D:\b;c. A quote left open takes the rest of PATH as one entry.
        if (c == L'"') {
            quoted = !quoted;
        } else if (c == L';' && !quoted) {
            take(std::exchange(entry, {}));
        } else {
            entry += c;
        }
    }
    // The last entry has no ";" after it to hand it over.
    take(entry);
    return places;
}

std::vector<ClientPlace> InstancePlaces(HKEY instances, const std::string& name) {
    DWORD count = 0, longestName = 0, longestData = 0;
    // The longest name comes back in characters without its null, the longest data in bytes; the
    // buffers below are sized from these.
    if (::RegQueryInfoKeyW(instances, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                           &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
        return {};
    }
    struct Instance {
        std::wstring name, folder;
        DWORD type;
    };
    std::vector<Instance> found;
    for (DWORD index = 0; index < count; ++index) {
        std::wstring valueName(longestName + 1, L'\0');
        // The added character covers the rounding down: 7 bytes give 3 + 1 characters, room for 8
        // bytes.
        std::wstring data(longestData / sizeof(wchar_t) + 1, L'\0');
        DWORD nameLength = longestName + 1, type = 0,
              dataBytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        // Both lengths are set anew for each value, as the call overwrites them. A value that
        // cannot be read, such as one grown past the buffers since the query, is skipped and the
        // others still count.
        if (::RegEnumValueW(instances, index, valueName.data(), &nameLength, nullptr, &type,
                            reinterpret_cast<BYTE*>(data.data()), &dataBytes) != ERROR_SUCCESS) {
            continue;
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) continue;
        valueName.resize(nameLength);
        // The stored text need not end in a null, and may hold several.
        data.resize(dataBytes / sizeof(wchar_t));
        // Cuts at the first null; without one, find gives npos and the whole length stays.
        data.resize(std::min(data.find(L'\0'), data.size()));
        found.push_back({valueName, data, type});
    }
    // The registry keeps values in no stated order: after DefaultInstance, by name, so that one
    // machine's search goes the same way every time.
    const auto rank = [](const Instance& instance) {
        // False sorts before true, so the instance that equals DefaultInstance in any letter case
        // comes first.
        return std::make_pair(::CompareStringOrdinal(instance.name.c_str(), -1, L"DefaultInstance",
                                                     -1, TRUE) != CSTR_EQUAL,
                              instance.name);
    };
    std::ranges::sort(found, {}, rank);
    std::vector<ClientPlace> places;
    for (Instance& instance : found) {
        const std::string where = "na instância " + platform::Utf8(instance.name) + " do Firebird";
        if (instance.type == REG_EXPAND_SZ) {
            // The size returned counts the null, and taking the result through c_str() below drops
            // it again.
            std::wstring expanded(::ExpandEnvironmentStringsW(instance.folder.c_str(), nullptr, 0),
                                  L'\0');
            ::ExpandEnvironmentStringsW(instance.folder.c_str(), expanded.data(),
                                        static_cast<DWORD>(expanded.size()));
            instance.folder = expanded.c_str();
        }
        std::replace(instance.folder.begin(), instance.folder.end(), L'/', L'\\');
        if (!library_search::IsFullPath(instance.folder)) {
            places.push_back(
                {where + ": " + Quoted(instance.folder) + " não é um caminho completo", ""});
            continue;
        }
        const std::string folder = FolderOf(instance.folder);
        // Each instance gives two places, the folder itself and then its bin folder.
        places.push_back({where, platform::PathInFolder(folder, name)});
        places.push_back(
            {where, platform::PathInFolder(platform::PathInFolder(folder, "bin"), name)});
    }
    return places;
}

bool IsBareLibraryName(std::string_view name) {
    return library_search::IsBareName(platform::Wide(name));
}

std::vector<ClientPlace> ClientLibraryPlaces(const std::string& name,
                                             const std::string& executableFolder) {
    std::vector<ClientPlace> places{
        {"ao lado do programa", platform::PathInFolder(executableFolder, name)}};
    const std::wstring system = SystemFolder();
    // The order of these calls is the order of the search, and a file found twice keeps its first
    // description: the system folder's copy is not listed again for PATH.
    Add(places, {system.empty() ? ClientPlace{"pasta do sistema: desconhecida", ""}
                                : ClientPlace{"na pasta do sistema",
                                              platform::PathInFolder(FolderOf(system), name)}});
    Add(places, RegisteredInstancePlaces(name));
    Add(places, PathPlaces(EnvironmentValue(L"PATH"), name));
    return places;
}

ClientCandidate LookAtClientLibrary(const std::string& file) {
    std::string head;
    const FileRead read = ReadInBlocks(file, [&](std::string_view bytes) {
        // Takes only what still fits, so the head never passes kHeadBytes however large the blocks
        // are; the false returned once it is full says that no more is needed.
        head.append(bytes.substr(0, kHeadBytes - head.size()));
        return head.size() < kHeadBytes;
    });
    if (read == FileRead::kNotFound) return {ClientCandidate::Fit::kNone, file, "não existe", {}};
    if (read == FileRead::kFailed) {
        return {ClientCandidate::Fit::kNone, file, "existe, mas não pôde ser lido", {}};
    }
    const std::optional<std::uint16_t> machine = PeMachine(head);
    if (!machine) {
        return {ClientCandidate::Fit::kNone, file, "não é uma biblioteca do Windows", {}};
    }
    // The machine alone decides the fit; nothing here loads the file or looks at what it exports.
    if (*machine == kOwnMachine) {
        return {ClientCandidate::Fit::kFits, file, "é de " + WidthOf(kOwnMachine) + " bits", {}};
    }
    const std::string advice =
        "este Dravelin é de " + WidthOf(kOwnMachine) + " bits: use " +
        (*machine == kOtherMachine ? OtherPackage()
                                   : "um cliente Firebird de " + WidthOf(kOwnMachine) + " bits");
    // Any foreign processor gets kOtherWidth as well; only the wording and the advice tell the two
    // cases apart.
    if (*machine == kOtherMachine) {
        return {ClientCandidate::Fit::kOtherWidth, file, "é de " + WidthOf(kOtherMachine) + " bits",
                advice};
    }
    // The machine has 16 bits, so four digits and the null fit: ARM64 prints as AA64.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", *machine);
    return {ClientCandidate::Fit::kOtherWidth, file,
            std::string("é para outro processador (máquina 0x") + hex + ")", advice};
}

}  // namespace installer
