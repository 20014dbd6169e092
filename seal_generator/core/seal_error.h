#pragma once

#include <stdexcept>
#include <string>

namespace seal {

// The one error type of the seal generator. It carries the text the user is shown and, for
// operating-system failures, the numeric code behind it (0 when there is none).
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message, int code = 0)
        : std::runtime_error(message), code_(code) {}

    int code() const noexcept { return code_; }

  private:
    int code_;
};

}  // namespace seal
