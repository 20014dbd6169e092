#pragma once

#include <stdexcept>
#include <string>

namespace installer {

// The one error type of the model installer, carrying the text of what failed. The texts are
// for the developer's eye: the installer shows its own fixed messages to the user.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Another user holds the row, or changed it while this work ran: the same work tried again may go
// through once that user is done.
class RowConflict : public Error {
  public:
    using Error::Error;
};

}  // namespace installer
