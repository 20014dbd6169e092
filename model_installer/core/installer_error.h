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

}  // namespace installer
