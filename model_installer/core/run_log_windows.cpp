#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include "executable_path.h"
#include "run_log.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace installer {

struct RunLog::File {
    platform::UniqueFile handle;
};

void RunLog::FileCloser::operator()(File* file) const { delete file; }

// CREATE_NEW fails on any file of the name, a link included, so nothing is written through one.
// Others may read the log while the run writes it. It opens with the UTF-8 mark, so that every
// Notepad reads its accents as they are.
RunLog::FileHandle RunLog::CreateNew(const std::string& path) {
    platform::UniqueFile handle(::CreateFileW(platform::Wide(path).c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ, nullptr, CREATE_NEW,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) return nullptr;
    FileHandle file(new File{std::move(handle)});
    DWORD written = 0;
    ::WriteFile(file->handle.get(), "\xEF\xBB\xBF", 3, &written, nullptr);
    return file;
}

// One write per line, straight to the system: nothing waits in this process for a crash to lose.
std::size_t RunLog::WriteLine(File& file, std::string_view text) {
    const std::string line = std::string(text) + "\r\n";
    DWORD written = 0;
    if (!::WriteFile(file.handle.get(), line.data(), static_cast<DWORD>(line.size()), &written,
                     nullptr)) {
        return 0;
    }
    return written;
}

// Each missing folder on the way is made; only the last one's failure counts, as a level above
// it (a server's name, say) may exist without being a folder one could make.
bool RunLog::MakeFolder(const std::string& path) {
    const std::wstring wide = platform::Wide(path);
    for (std::size_t slash = wide.find_first_of(L"\\/", 3); slash != std::wstring::npos;
         slash = wide.find_first_of(L"\\/", slash + 1)) {
        ::CreateDirectoryW(wide.substr(0, slash).c_str(), nullptr);
    }
    return ::CreateDirectoryW(wide.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

namespace {

// The user's local application data, such as C:\Users\ana\AppData\Local; "" when it has none.
std::string LocalAppData() {
    PWSTR path = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path);
    std::string folder = SUCCEEDED(result) && path ? platform::Utf8(path) : std::string();
    // Freed whether the call succeeded or not.
    ::CoTaskMemFree(path);
    return folder;
}

}  // namespace

// Beside the program, where the technician looks first; where the user may not write there (the
// program installed under Program Files), in the user's local application data.
std::vector<RunLogFolder> RunLogFolders() {
    std::vector<RunLogFolder> folders = {{platform::ExecutableFolder(), false}};
    const std::string local = LocalAppData();
    if (!local.empty()) folders.push_back({local + "\\Quilvane RW Tools\\Dravelin", true});
    return folders;
}

LocalTime LocalTimeNow() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear,   now.wMonth,  now.wDay,         now.wHour,
            now.wMinute, now.wSecond, now.wMilliseconds};
}

unsigned long ThisProcessId() { return ::GetCurrentProcessId(); }

}  // namespace installer
