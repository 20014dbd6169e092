/*
 * Joins the lines of SQL into one text and runs it, opening the connection first when it is
 * closed.
 */
#include "sql_query.h"

#include "sql_connection.h"

namespace installer {

std::int64_t TSQLQuery::ExecSQL() {
    std::string text;
    for (const std::string& line : SQL) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    if (!connection_.Connected()) connection_.Open();
    return connection_.Execute(text);
}

}  // namespace installer
