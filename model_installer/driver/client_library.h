#pragma once

#include <string>

namespace dbxfb {

// The platform's loader, for the client library: opens it by the name the driver is given
// (throws DriverError when it will not load), finds an entry point (null when there is none) and
// closes it.
void* OpenClientLibrary(const std::string& name);
void* FindEntryPoint(void* library, const char* name);
void CloseClientLibrary(void* library);

}  // namespace dbxfb
