#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "client_library_search.h"

// The parts of the client library's search that only Windows has, each on what it is given, so
// that the search's rules can be tried on files and keys a test makes.
namespace installer {

// The processor a library is built for (IMAGE_FILE_MACHINE_*), read from the first bytes of its
// file: the machine of its PE header, which the DOS header's e_lfanew points to. Nothing when
// the bytes are not those of a PE file, or end before its machine.
std::optional<std::uint16_t> PeMachine(std::string_view head);

// The places for `name` that the value of PATH gives: each folder on it that is a full path, in
// order, a quoted one without its quotes; an entry that is not a full path told as passed over
// (it would point into the current folder or drive), an empty one left out. Nothing is expanded.
std::vector<ClientPlace> PathPlaces(std::wstring_view path, const std::string& name);

// The places for `name` in the installed Firebird instances: each value of the key `instances`
// names an instance's folder, DefaultInstance first, the rest by name; the client lies
// in that folder (Firebird 3 and later), or in its "bin" (2.5).
std::vector<ClientPlace> InstancePlaces(HKEY instances, const std::string& name);

}  // namespace installer
