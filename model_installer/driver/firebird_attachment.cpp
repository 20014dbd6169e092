/*
 * Ties an attached database to an object's lifetime: the constructor attaches or throws, and the
 * destructor detaches, ignoring any error.
 */
#include "firebird_attachment.h"

#include "attach_database.h"
#include "firebird_status.h"

namespace dbxfb {

Attachment::Attachment(const FirebirdApi& api, const std::string& target,
                       const std::vector<char>& parameters)
    : api_(api) {
    AttachDatabase(api_, target, parameters, &handle_);
}

Attachment::~Attachment() {
    ISC_STATUS_ARRAY ignored;
    api_.detach_database(ignored, &handle_);
}

}  // namespace dbxfb
