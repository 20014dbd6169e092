#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "atomic_file.h"
#include "reparse_point_windows.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace seal {
namespace {

int LastError() { return static_cast<int>(::GetLastError()); }

// A file as CreateFileW opened it, or no handle and the error it failed with, read at once.
struct OpenedFile {
    platform::UniqueFile file;
    int error = 0;
};

OpenedFile Open(const std::wstring& name, DWORD access, DWORD share, DWORD disposition,
                DWORD flags) {
    OpenedFile opened{platform::UniqueFile(
        ::CreateFileW(name.c_str(), access, share, nullptr, disposition, flags, nullptr))};
    if (!opened.file) opened.error = LastError();
    return opened;
}

// A temporary file's name: "~sl" and seven upper-case hexadecimal digits. No longer than
// "Selvor.bin", so that a folder whose path leaves room for the target has room for it too.
constexpr std::wstring_view kTemporaryPrefix = L"~sl";
constexpr std::size_t kTemporaryDigits = 7;

bool IsTemporaryName(std::wstring_view name) {
    return name.size() == kTemporaryPrefix.size() + kTemporaryDigits &&
           name.substr(0, kTemporaryPrefix.size()) == kTemporaryPrefix &&
           name.find_first_not_of(L"0123456789ABCDEF", kTemporaryPrefix.size()) == name.npos;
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
    const platform::UniqueFind search(
        ::FindFirstFileExW((folder + std::wstring(kTemporaryPrefix) + L"*").c_str(),
                           FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search) return;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    do {
        // The search reports a reparse point's tag in dwReserved0.
        if (IsTemporaryName(found.cFileName) &&
            !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !IsLink(found.dwFileAttributes, found.dwReserved0) &&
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
        DWORD seed = ::GetTickCount() ^ (::GetCurrentProcessId() << 16);
        OpenedFile created;
        for (int attempt = 0; attempt < 100; ++attempt, seed = seed * 1664525 + 1013904223) {
            wchar_t digits[kTemporaryDigits + 1];
            // The generator's upper bits, which vary most.
            std::swprintf(digits, kTemporaryDigits + 1, L"%07lX",
                          static_cast<unsigned long>(seed >> 4));
            std::wstring name = folder;
            name.append(kTemporaryPrefix).append(digits);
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

void WriteAndClose(platform::UniqueFile& file, std::string_view bytes, WriteFailure failure,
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
platform::UniqueFile OpenTarget(const std::wstring& target, DWORD disposition, WriteFailure failure,
                                const std::string& path) {
    OpenedFile opened = Open(target, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, disposition,
                             FILE_FLAG_OPEN_REPARSE_POINT);
    if (!opened.file && opened.error != ERROR_FILE_NOT_FOUND)
        throw failure(WriteStep::kCreate, opened.error, path);
    return std::move(opened.file);
}

bool MoveOver(const std::wstring& from, const std::wstring& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// Puts `replacement` in the place of the existing `target`, which lends it its attributes (hidden,
// system), access list, creation time and streams. The old file passes through a backup name, so
// that whichever step fails, it is back under its own name. Returns 0 or the error, with
// ERROR_UNABLE_TO_REMOVE_REPLACED where the old file may not be removed.
int ReplaceExisting(const std::wstring& target, const std::wstring& replacement) {
    TemporaryName backup;
    OpenedFile reserved = backup.CreateBeside(target);
    if (!reserved.file) return reserved.error;
    reserved.file.reset();
    // Merge errors spare the bytes: a file system that cannot take an attribute still gets the
    // data, as a plain write would.
    if (::ReplaceFileW(target.c_str(), replacement.c_str(), backup.get().c_str(),
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return 0;  // the backup, now the old file, goes with `backup`
    const int err = LastError();
    switch (err) {
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
            // The old file is under the backup name: it goes back, or, where it cannot, stays
            // there rather than be removed.
            ::MoveFileExW(backup.get().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
            backup.Release();
            return err;
        case ERROR_INVALID_PARAMETER:
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
            // A file system that cannot replace (some network shares), with both files under
            // their own names: moved over instead, which keeps neither attributes nor rights.
            return MoveOver(replacement, target) ? 0 : LastError();
        default:
            return err;
    }
}

// What the technician may have set on the file, given to the new one before it takes the old one's
// place: so kept also where ReplaceFileW is not or cannot be used.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Writes the bytes to a new file beside the target and puts it in the target's place, with the
// existing target's attributes. Returns 0, or the error with which the folder refused the new
// entry or the old file its removal, with everything left as it was.
int ReplaceThroughTemporary(const std::wstring& target, std::optional<DWORD> targetAttributes,
                            std::string_view bytes, WriteFailure failure, const std::string& path) {
    const auto refusedOrThrow = [&](int err) {
        if (err == ERROR_ACCESS_DENIED || err == ERROR_UNABLE_TO_REMOVE_REPLACED) return err;
        throw failure(WriteStep::kCreate, err, path);
    };
    RemoveStaleTemporaries(FolderOf(target));
    TemporaryName name;
    OpenedFile created = name.CreateBeside(target);
    if (!created.file) return refusedOrThrow(created.error);
    WriteAndClose(created.file, bytes, failure, path);
    if (targetAttributes) {
        if (const DWORD kept = *targetAttributes & kKeptAttributes)
            ::SetFileAttributesW(name.get().c_str(), kept);
        if (const int err = ReplaceExisting(target, name.get())) return refusedOrThrow(err);
    } else if (!MoveOver(name.get(), target)) {
        return refusedOrThrow(LastError());
    }
    name.Release();
    return 0;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, WriteFailure failure) {
    const std::wstring target = platform::Wide(path);
    std::optional<DWORD> targetAttributes;
    if (platform::UniqueFile existing = OpenTarget(target, OPEN_EXISTING, failure, path)) {
        // A device cannot be replaced, only written.
        if (::GetFileType(existing.get()) != FILE_TYPE_DISK) {
            WriteAndClose(existing, bytes, failure, path);
            return;
        }
        FILE_ATTRIBUTE_TAG_INFO info{};
        if (!::GetFileInformationByHandleEx(existing.get(), FileAttributeTagInfo, &info,
                                            sizeof info))
            throw failure(WriteStep::kCreate, LastError(), path);
        // Refused as Windows refuses writing a read-only file, also where the file system leaves
        // that to the writer's rights (Wine running as root).
        if (info.FileAttributes & FILE_ATTRIBUTE_READONLY)
            throw failure(WriteStep::kCreate, ERROR_ACCESS_DENIED, path);
        if (IsLink(info.FileAttributes, info.ReparseTag))
            throw failure(WriteStep::kCreate, ERROR_CANT_ACCESS_FILE, path);
        targetAttributes = info.FileAttributes;
        // Closed here: nothing may hold the target open while it is replaced.
    }

    const int refused = ReplaceThroughTemporary(target, targetAttributes, bytes, failure, path);
    if (refused == 0) return;
    // The folder takes no new entry, or the old file may not be removed, yet the file itself may be
    // written: a plain write would succeed, so this one does too, without the atomic replacement.
    platform::UniqueFile file = OpenTarget(target, TRUNCATE_EXISTING, failure, path);
    if (!file) throw failure(WriteStep::kCreate, refused, path);
    WriteAndClose(file, bytes, failure, path);
}

}  // namespace seal
