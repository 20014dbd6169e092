#pragma once

#include <stdexcept>
#include <string>

namespace installer {

// The one error type of the model installer, carrying the text of what failed. The texts go to the
// run's log, for the technician: in Portuguese, with the system's and Firebird's own words quoted
// as theirs (their_words.h). The boxes show the installer's own fixed messages instead.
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
