#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "process_terminator.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace installer {
namespace {

std::wstring_view FileNamePart(std::wstring_view path) {
    const auto separator = path.find_last_of(L"\\:");
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

// Only a to z fold onto A to Z: an accented letter must match exactly.
bool SameTextIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
    const auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; };
    return std::ranges::equal(a, b, [&](wchar_t x, wchar_t y) { return upper(x) == upper(y); });
}

// The full path of the process's executable, read through the handle held on it.
std::optional<std::wstring> ExecutableOf(HANDLE process) {
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    if (!::QueryFullProcessImageNameW(process, 0, path.data(), &size)) return std::nullopt;
    path.resize(size);
    return path;
}

// The user the process runs as, as a SID; empty when it cannot be read.
std::vector<BYTE> UserOf(HANDLE process) {
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &raw)) return {};
    const platform::UniqueHandle token(raw);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) {
        return {};
    }
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    const BYTE* first = static_cast<const BYTE*>(sid);
    return std::vector<BYTE>(first, first + ::GetLengthSid(sid));
}

std::optional<DWORD> SessionOf(DWORD processId) {
    DWORD session = 0;
    if (!::ProcessIdToSessionId(processId, &session)) return std::nullopt;
    return session;
}

// This program's own user and login session: only processes of both are ever ended.
struct Owner {
    std::vector<BYTE> user = UserOf(::GetCurrentProcess());
    std::optional<DWORD> session = SessionOf(::GetCurrentProcessId());

    bool Owns(HANDLE process, DWORD processId) const {
        return !user.empty() && session && UserOf(process) == user &&
               SessionOf(processId) == session;
    }
};

}  // namespace

int TerminateProcessByName(const std::string& text) {
    const std::wstring name = platform::Wide(text);
    const bool pathMode = FileNamePart(name) != name;
    const auto matches = [&](std::wstring_view executable) {
        return SameTextIgnoringAsciiCase(pathMode ? executable : FileNamePart(executable), name);
    };

    const platform::UniqueSnapshot snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return 0;
    const DWORD self = ::GetCurrentProcessId();
    const Owner owner;
    int ended = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry)) {
        // The snapshot's name is the file name alone: in path mode every process is opened.
        if (entry.th32ProcessID == self || (!pathMode && !matches(entry.szExeFile))) continue;
        // The handle holds the process: its id cannot pass to another while the name is checked
        // again through it, so a process that replaced an ended one under the same id is safe.
        const platform::UniqueHandle process(::OpenProcess(
            PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        if (!process) continue;
        const auto executable = ExecutableOf(process.get());
        if (!executable || !matches(*executable) ||
            !owner.Owns(process.get(), entry.th32ProcessID)) {
            continue;
        }
        if (::TerminateProcess(process.get(), 0)) ++ended;
    }
    return ended;
}

}  // namespace installer
