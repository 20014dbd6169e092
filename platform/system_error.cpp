/*
 * Supplies the error category whose messages come from SystemErrorText.
 */
#include "system_error.h"

namespace platform {
namespace {

class Category final : public std::error_category {
  public:
    const char* name() const noexcept override { return "system"; }
    std::string message(int code) const override { return SystemErrorText(code); }
};

}  // namespace

const std::error_category& SystemCategory() {
    // One object for every call, since error categories compare by address.
    static const Category category;
    return category;
}

}  // namespace platform
