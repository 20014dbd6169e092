/*
 * Derives a caption from an executable's file name, and turns an unknown path into an empty title.
 */
#include "default_title.h"

#include <system_error>

#include "executable_path.h"

namespace platform {

std::string DefaultTitle(std::string_view executablePath) {
    const std::string_view name = FileNameOf(executablePath);
    std::string title(name.substr(0, name.find('.')));
    // Starts at 1 so the first letter keeps its case: "SELVOR.EXE", cut to "SELVOR", becomes
    // "Selvor".
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
    }
    return title;
}

std::string DefaultTitle() {
    try {
        return DefaultTitle(ExecutablePath());
    } catch (const std::system_error&) {
        return {};
    }
}

}  // namespace platform
