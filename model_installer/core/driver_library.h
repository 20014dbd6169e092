#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dbx_driver.h"

namespace installer {

// A loaded driver library, unloaded when this goes. Everything made through it must go first.
class DriverLibrary {
  public:
    // A bare file name is looked for in `executableFolder` first, then where the platform allows:
    // on Linux by the system's loader, on Windows in System32 only, never in the current folder.
    // Throws installer::Error when the library will not load.
    DriverLibrary(const std::string& name, const std::string& executableFolder);
    ~DriverLibrary();
    DriverLibrary(const DriverLibrary&) = delete;
    DriverLibrary& operator=(const DriverLibrary&) = delete;

    // Throws installer::Error when the library has no such entry point.
    DbxGetDriverFunc EntryPoint(const std::string& name) const;
    // The full path the library was loaded from.
    std::string Path() const;

  private:
    struct Loaded;  // the platform's handle of the library
    std::unique_ptr<Loaded> loaded_;
};

// The full path of a library loaded in this process under `name` (a file name, or a path whose
// file name counts), such as the client library the driver loaded; nothing when none is.
std::optional<std::string> LoadedLibraryPath(const std::string& name);

}  // namespace installer
