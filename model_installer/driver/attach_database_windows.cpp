#include "attach_database.h"
#include "firebird_status.h"

namespace dbxfb {

// Nothing to put back: a Windows window program is ended by its window or by the system, through
// no handler the client could replace.
void AttachDatabase(const FirebirdApi& api, const std::string& target,
                    const std::vector<char>& parameters, isc_db_handle* database) {
    Call(api, api.attach_database, 0, target.c_str(), database,
         static_cast<short>(parameters.size()), parameters.data());
}

}  // namespace dbxfb
