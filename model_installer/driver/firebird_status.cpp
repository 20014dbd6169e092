#include "firebird_status.h"

namespace dbxfb {

std::string StatusText(const FirebirdApi& api, const ISC_STATUS* status) {
    std::string text;
    const ISC_STATUS* cursor = status;
    char line[1024];
    while (api.interpret(line, sizeof line, &cursor) > 0) {
        if (!text.empty()) text += "; ";
        text += line;
    }
    return text.empty() ? "Firebird reported an error without a message" : text;
}

}  // namespace dbxfb
