#pragma once

#include <windows.h>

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
            L"\"" + installer::Wide(path) + L"\" " + installer::Wide(arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!::CreateProcessW(installer::Wide(path).c_str(), commandLine.data(), nullptr, nullptr,
                              FALSE, 0, nullptr, nullptr, &startup, &started)) {
            throw std::runtime_error("cannot start " + path);
        }
        ::CloseHandle(started.hThread);
        processes_.emplace_back(started.hProcess);
        return processes_.size() - 1;
    }

    // The exit status once the program has ended, or STILL_ACTIVE after `milliseconds`.
    DWORD ExitStatus(std::size_t child, DWORD milliseconds = 5000) const {
        const HANDLE process = processes_.at(child).get();
        ::WaitForSingleObject(process, milliseconds);
        DWORD status = STILL_ACTIVE;
        ::GetExitCodeProcess(process, &status);
        return status;
    }

  private:
    std::vector<installer::UniqueKernelHandle> processes_;
};
