#pragma once

#include <string>
#include <vector>

#include "firebird_client.h"

namespace dbxfb {

// An attached database, detached when this goes.
class Attachment {
  public:
    // Throws DriverError when Firebird refuses the attach.
    Attachment(const FirebirdApi& api, const std::string& target,
               const std::vector<char>& parameters);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    isc_db_handle* handle() { return &handle_; }

  private:
    const FirebirdApi& api_;
    isc_db_handle handle_ = 0;
};

}  // namespace dbxfb
