#pragma once

#include <stdexcept>
#include <string>

#include "dbx_driver.h"

namespace dbxfb {

// The one error type inside the driver. The table's functions turn it into the status they return
// and keep its text for errorMessage.
class DriverError : public std::runtime_error {
  public:
    DriverError(DbxStatus status, const std::string& message)
        : std::runtime_error(message), status_(status) {}

    DbxStatus status() const noexcept { return status_; }

  private:
    DbxStatus status_;
};

}  // namespace dbxfb
