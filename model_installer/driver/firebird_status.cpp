#include "firebird_status.h"

#include <string_view>

#include "their_words.h"

namespace dbxfb {

std::string StatusText(const FirebirdApi& api, const ISC_STATUS* status) {
    std::string text;
    const ISC_STATUS* cursor = status;
    char line[1024];
    while (api.interpret(line, sizeof line, &cursor) > 0) {
        if (!text.empty()) text += "; ";
        text += line;
    }
    return text.empty() ? "o Firebird informou um erro sem mensagem"
                        : their_words::Quoted("o Firebird", text);
}

namespace {

// A delete that waited for a row whose holder then deleted it and committed: the engine says so
// only in words, as its free-text error, not with a code of its own.
constexpr std::string_view kErasedWhileWaited = "cannot update erased record";

bool IsConflict(ISC_STATUS code, const ISC_STATUS* argument) {
    if (code == isc_deadlock || code == isc_update_conflict || code == isc_lock_conflict) {
        return true;
    }
    // The status vector carries a text argument as its address, in an integer.
    return code == isc_random && argument[0] == isc_arg_string &&
           reinterpret_cast<const char*>(argument[1]) == kErasedWhileWaited;
}

}  // namespace

DbxStatus FailureStatus(const ISC_STATUS* status) {
    for (const ISC_STATUS* cursor = status; *cursor != isc_arg_end;) {
        const ISC_STATUS kind = *cursor++;
        if (kind == isc_arg_gds && IsConflict(cursor[0], cursor + 1)) return DBX_CONFLICT;
        cursor += kind == isc_arg_cstring ? 2 : 1;  // a counted string is its length and text
    }
    return DBX_ERROR;
}

}  // namespace dbxfb
