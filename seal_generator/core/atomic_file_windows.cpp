#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "atomic_file.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace seal {
namespace {

// Removes the temporary file unless it was moved into place.
class TemporaryName {
  public:
    explicit TemporaryName(std::wstring name) : name_(std::move(name)) {}
    ~TemporaryName() {
        if (!name_.empty()) ::DeleteFileW(name_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    const std::wstring& get() const { return name_; }
    void Release() { name_.clear(); }

  private:
    std::wstring name_;
};

std::wstring FolderPrefixOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"" : path.substr(0, separator + 1);
}

// A new file of a short, fixed-length name beside `path`, opened for writing by us alone; its
// name goes to `name`. No handle when none can be made, GetLastError() telling why.
UniqueFile CreateTemporaryBeside(const std::wstring& path, std::wstring& name) {
    const std::wstring folder = FolderPrefixOf(path);
    DWORD seed = ::GetTickCount() ^ (::GetCurrentProcessId() << 16);
    for (int attempt = 0; attempt < 100; ++attempt, seed = seed * 1664525 + 1013904223) {
        wchar_t unique[16];
        std::swprintf(unique, 16, L"~sl%08lX.tmp", static_cast<unsigned long>(seed));
        name = folder + unique;
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return UniqueFile(file);
    }
    return UniqueFile();
}

// 0, or the error of the failed write (0 too when a write stored nothing and said nothing).
DWORD WriteAll(HANDLE file, std::string_view bytes, bool& storedNothing) {
    storedNothing = false;
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return ::GetLastError();
        if (written == 0) {
            storedNothing = true;
            return 0;
        }
        bytes.remove_prefix(written);
    }
    return 0;
}

void WriteAndClose(UniqueFile& file, const std::string& path, std::string_view bytes, bool flush,
                   WriteFailure failure) {
    bool storedNothing;
    if (const DWORD err = WriteAll(file.get(), bytes, storedNothing); err || storedNothing)
        throw failure(WriteStep::kWrite, static_cast<int>(err), path);
    if (flush && !::FlushFileBuffers(file.get()))
        throw failure(WriteStep::kWrite, static_cast<int>(::GetLastError()), path);
    if (!::CloseHandle(file.release()))
        throw failure(WriteStep::kClose, static_cast<int>(::GetLastError()), path);
}

// Where no new file can be made beside the target but the target itself may be written.
void WriteInPlace(const std::wstring& target, const std::string& path, std::string_view bytes,
                  WriteFailure failure) {
    UniqueFile file(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw failure(WriteStep::kCreate, static_cast<int>(::GetLastError()), path);
    WriteAndClose(file, path, bytes, false, failure);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, WriteFailure failure) {
    const std::wstring target = Wide(path);
    // The attributes of the name itself: a link is not followed to learn what it points at.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A read-only file is refused as the system refuses writing it, not replaced behind its back.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        throw failure(WriteStep::kCreate, ERROR_ACCESS_DENIED, path);

    std::wstring temporaryName;
    UniqueFile created = CreateTemporaryBeside(target, temporaryName);
    if (!created) {
        const DWORD err = ::GetLastError();
        if (exists && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            WriteInPlace(target, path, bytes, failure);
            return;
        }
        throw failure(WriteStep::kCreate, static_cast<int>(err), path);
    }
    // Declared before the handle, so that a failed write closes the file before it is removed.
    TemporaryName temporary(temporaryName);
    UniqueFile file = std::move(created);
    WriteAndClose(file, path, bytes, true, failure);
    if (!::MoveFileExW(temporary.get().c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw failure(WriteStep::kCreate, static_cast<int>(::GetLastError()), path);
    temporary.Release();
}

}  // namespace seal
