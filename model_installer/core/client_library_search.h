#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace installer {

class RunLog;

// One place where a client library named without a folder is looked for: how the log names it,
// and the file to look at there. A place with no file tells the log only why nothing is looked
// at there (a folder on PATH that is not a full path, say).
struct ClientPlace {
    std::string where;
    std::string file;
};

// What a place holds.
struct ClientCandidate {
    enum class Fit {
        kNone,        // nothing this program can load: no such file, or no library
        kOtherWidth,  // built for another processor: 32-bit for a 64-bit program, or the reverse
        kFits,
    };
    Fit fit;
    // The file by its full path, for the driver to load; the detail, for the log: why not, or its
    // width; for a file of the other width, what to take instead.
    std::string path;
    std::string detail;
    std::string advice;
};

// The client library the driver is to load, for VendorLib `name`. A name with a folder is taken
// as it is; a bare name is looked for in this platform's places, in order, each told to the log,
// and the first file that fits is the one, by its full path. When only files of the other width
// are found, throws installer::Error naming them and the package to take instead. When nothing is
// found, the name as it is: the driver and the system answer for it.
std::string FindClientLibrary(const std::string& name, const std::string& executableFolder,
                              RunLog& log);
// The same, in the places given.
std::string FindClientLibraryIn(const std::string& name, const std::vector<ClientPlace>& places,
                                RunLog& log);

// This platform's part.
// Whether `name` holds no folder, so that it is to be looked for.
bool IsBareLibraryName(std::string_view name);
// Where a bare name is looked for, in order, for a program in `executableFolder`.
std::vector<ClientPlace> ClientLibraryPlaces(const std::string& name,
                                             const std::string& executableFolder);
ClientCandidate LookAtClientLibrary(const std::string& file);

}  // namespace installer
