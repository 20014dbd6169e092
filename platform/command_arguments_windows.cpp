#include <windows.h>

#include "command_arguments_windows.h"
// after windows.h, whose types it uses
#include <shellapi.h>

#include "wide_text.h"
#include "win32_handle.h"

namespace platform {

std::vector<std::string> CommandArguments() {
    int count = 0;
    const UniqueAny<LPWSTR*, &::LocalFree> split(::CommandLineToArgvW(::GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    // Without memory to split the line the arguments stay unread, and the program does its job.
    if (!split) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8(split.get()[i]));
    return arguments;
}

}  // namespace platform
