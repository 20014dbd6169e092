#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "atomic_file.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace seal {
namespace {

int LastError() { return static_cast<int>(::GetLastError()); }

// A file as CreateFileW opened it, or no handle and the error it failed with, read at once.
struct OpenedFile {
    UniqueFile file;
    int error = 0;
};

OpenedFile Open(const std::wstring& name, DWORD access, DWORD share, DWORD disposition,
                DWORD flags) {
    OpenedFile opened{UniqueFile(
        ::CreateFileW(name.c_str(), access, share, nullptr, disposition, flags, nullptr))};
    if (!opened.file) opened.error = LastError();
    return opened;
}

// A temporary file's name: "~sl", eight upper-case hexadecimal digits, ".tmp".
constexpr std::wstring_view kTemporaryPrefix = L"~sl";
constexpr std::wstring_view kTemporarySuffix = L".tmp";
constexpr std::size_t kTemporaryDigits = 8;

bool IsTemporaryName(std::wstring_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
        name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return false;
    const std::wstring_view digits = name.substr(kTemporaryPrefix.size(), kTemporaryDigits);
    return digits.find_first_not_of(L"0123456789ABCDEF") == digits.npos;
}

// Older than any run could be: no run still writes it. In the 100-nanosecond ticks of FILETIME.
constexpr ULONGLONG kStaleTicks = 60ull * 60 * 10'000'000;

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A run killed while its temporary file was written (during the flush, say) leaves the file
// behind. Each save removes those of the folder that are older than any run: plain files of our
// own pattern only, never a link, a folder or a fresh file another run is writing. What cannot be
// removed is left for a later save.
void RemoveStaleTemporaries(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    // The pattern also matches short 8.3 names: each name found is checked in full.
    const UniqueFind search(::FindFirstFileExW((folder + L"~sl*.tmp").c_str(), FindExInfoBasic,
                                               &found, FindExSearchNameMatch, nullptr, 0));
    if (!search) return;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    do {
        constexpr DWORD kNotAPlainFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        if (IsTemporaryName(found.cFileName) && !(found.dwFileAttributes & kNotAPlainFile) &&
            Ticks(found.ftLastWriteTime) + kStaleTicks < Ticks(now)) {
            ::DeleteFileW((folder + found.cFileName).c_str());
        }
    } while (::FindNextFileW(search.get(), &found));
}

std::wstring FolderOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"" : path.substr(0, separator + 1);
}

// A name in the target's folder, removed again unless it was moved into place.
class TemporaryName {
  public:
    TemporaryName() = default;
    ~TemporaryName() {
        if (!name_.empty()) ::DeleteFileW(name_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    // A new file of a fresh name beside `path`, opened for writing by us alone, or no handle and
    // the error when none can be made. The name has a fixed length, so that a target whose path
    // is near the system's limit still has one.
    OpenedFile CreateBeside(const std::wstring& path) {
        const std::wstring folder = FolderOf(path);
        RemoveStaleTemporaries(folder);
        DWORD seed = ::GetTickCount() ^ (::GetCurrentProcessId() << 16);
        OpenedFile created;
        for (int attempt = 0; attempt < 100; ++attempt, seed = seed * 1664525 + 1013904223) {
            wchar_t digits[kTemporaryDigits + 1];
            std::swprintf(digits, kTemporaryDigits + 1, L"%08lX", static_cast<unsigned long>(seed));
            std::wstring name = folder;
            name.append(kTemporaryPrefix).append(digits).append(kTemporarySuffix);
            created = Open(name, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
            if (created.file) {
                name_ = std::move(name);
                return created;
            }
            if (created.error != ERROR_FILE_EXISTS) break;
        }
        return created;
    }

    const std::wstring& get() const { return name_; }
    void Release() { name_.clear(); }

  private:
    std::wstring name_;
};

// Nothing when every byte was stored; else the error of the failed write, or kNothingStored.
std::optional<int> WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return LastError();
        if (written == 0) return kNothingStored;
        bytes.remove_prefix(written);
    }
    return std::nullopt;
}

void WriteAndClose(UniqueFile& file, std::string_view bytes, WriteFailure failure,
                   const std::string& path) {
    if (const auto err = WriteAll(file.get(), bytes)) throw failure(WriteStep::kWrite, *err, path);
    if (!::FlushFileBuffers(file.get())) {
        const int err = LastError();
        // A device has nothing to flush.
        if (::GetFileType(file.get()) == FILE_TYPE_DISK)
            throw failure(WriteStep::kWrite, err, path);
    }
    if (!::CloseHandle(file.release())) throw failure(WriteStep::kClose, LastError(), path);
}

// Opened as a plain write opens an existing file, so that whatever would refuse a plain write
// refuses this one too (the read-only attribute, the file's rights, another program holding it
// without sharing); a link is opened itself, not followed. No handle when there is no such file.
UniqueFile OpenTarget(const std::wstring& target, DWORD disposition, WriteFailure failure,
                      const std::string& path) {
    OpenedFile opened = Open(target, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, disposition,
                             FILE_FLAG_OPEN_REPARSE_POINT);
    if (!opened.file && opened.error != ERROR_FILE_NOT_FOUND)
        throw failure(WriteStep::kCreate, opened.error, path);
    return std::move(opened.file);
}

// Writes the bytes to a new file beside the target and moves it over the target. Returns 0, or
// the error with which the folder refused the new entry, with everything left as it was.
int ReplaceThroughTemporary(const std::wstring& target, std::string_view bytes,
                            WriteFailure failure, const std::string& path) {
    const auto refusedOrThrow = [&](int err) {
        if (err == ERROR_ACCESS_DENIED) return err;
        throw failure(WriteStep::kCreate, err, path);
    };
    TemporaryName name;
    OpenedFile created = name.CreateBeside(target);
    if (!created.file) return refusedOrThrow(created.error);
    WriteAndClose(created.file, bytes, failure, path);
    if (!::MoveFileExW(name.get().c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return refusedOrThrow(LastError());
    name.Release();
    return 0;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, WriteFailure failure) {
    const std::wstring target = Wide(path);
    if (UniqueFile existing = OpenTarget(target, OPEN_EXISTING, failure, path)) {
        // A device cannot be replaced, only written.
        if (::GetFileType(existing.get()) != FILE_TYPE_DISK) {
            WriteAndClose(existing, bytes, failure, path);
            return;
        }
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(existing.get(), &info))
            throw failure(WriteStep::kCreate, LastError(), path);
        // Refused as Windows refuses writing a read-only file, also where the file system leaves
        // that to the writer's rights (Wine running as root).
        if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            throw failure(WriteStep::kCreate, ERROR_ACCESS_DENIED, path);
        // Whoever may write the folder could point a link anywhere.
        if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            throw failure(WriteStep::kCreate, ERROR_CANT_ACCESS_FILE, path);
        // Closed here: nothing may hold the target open while it is replaced.
    }

    const int refused = ReplaceThroughTemporary(target, bytes, failure, path);
    if (refused == 0) return;
    // The folder takes no new entry, yet the file itself may be written: a plain write would
    // succeed, so this one does too, without the atomic replacement.
    UniqueFile file = OpenTarget(target, TRUNCATE_EXISTING, failure, path);
    if (!file) throw failure(WriteStep::kCreate, refused, path);
    WriteAndClose(file, bytes, failure, path);
}

}  // namespace seal
