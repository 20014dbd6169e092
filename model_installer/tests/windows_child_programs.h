#pragma once

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "wide_text.h"
#include "win32_handle.h"

// Copies of a harmless program started under chosen file names; whatever still runs at the end
// is ended.
class WindowsChildPrograms {
  public:
    ~WindowsChildPrograms() {
        for (const auto& process : processes_) ::TerminateProcess(process.get(), 1);
    }

    // Starts `program` copied to `path`, with `arguments` (already quoted as needed); returns an
    // index for the other calls.
    std::size_t Start(const std::string& program, const std::string& path,
                      const std::string& arguments = "") {
        std::filesystem::copy_file(std::filesystem::u8path(program), std::filesystem::u8path(path),
                                   std::filesystem::copy_options::overwrite_existing);
        std::wstring commandLine =
            L"\"" + platform::Wide(path) + L"\" " + platform::Wide(arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!::CreateProcessW(platform::Wide(path).c_str(), commandLine.data(), nullptr, nullptr,
                              FALSE, 0, nullptr, nullptr, &startup, &started)) {
            throw std::runtime_error("cannot start " + path);
        }
        const platform::UniqueHandle thread(started.hThread);
        processes_.emplace_back(started.hProcess);
        return processes_.size() - 1;
    }

    // True when the system's process list shows every program started.
    bool AllListed() const {
        const platform::UniqueSnapshot snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        std::vector<DWORD> listed;
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
             more = ::Process32NextW(snapshot.get(), &entry)) {
            listed.push_back(entry.th32ProcessID);
        }
        return std::ranges::all_of(processes_, [&](const auto& process) {
            return std::ranges::find(listed, ::GetProcessId(process.get())) != listed.end();
        });
    }

    // The exit status once the program has ended, or STILL_ACTIVE after `milliseconds`: the
    // default only ends a hang.
    DWORD ExitStatus(std::size_t child, DWORD milliseconds = 60'000) const {
        const HANDLE process = processes_.at(child).get();
        ::WaitForSingleObject(process, milliseconds);
        DWORD status = STILL_ACTIVE;
        ::GetExitCodeProcess(process, &status);
        return status;
    }

  private:
    std::vector<platform::UniqueHandle> processes_;
};
