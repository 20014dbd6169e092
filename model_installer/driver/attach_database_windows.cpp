#include "attach_database.h"
#include "firebird_status.h"

namespace dbxfb {

// Nothing to put back: a Windows window program is ended by its window or by the system, through
// no handler the client could replace.
// The texts come across the boundary as UTF-8, which the client reads in the ANSI code page
// unless told otherwise: the item tells it, for the file name and the other texts alike.
void AttachDatabase(const FirebirdApi& api, const std::string& target,
                    const std::vector<char>& parameters, isc_db_handle* database) {
    std::vector<char> utf8Parameters = parameters;
    utf8Parameters.insert(utf8Parameters.end(), {isc_dpb_utf8_filename, 0});
    Call(api, api.attach_database, 0, target.c_str(), database,
         static_cast<short>(utf8Parameters.size()), utf8Parameters.data());
}

}  // namespace dbxfb
