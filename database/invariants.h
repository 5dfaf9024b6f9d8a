// What must hold between the records (database/invariants.sql): each rule a query that returns the rows
// breaking it. The scenario runner checks every rule at the end of each scenario; tests check the demo data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace db {

struct Invariant {
    std::string name;         // "bill-line-has-its-bill"
    std::string description;  // the comment lines under the name, joined
    std::string sql;          // the query; no row = the rule holds
    std::string said;         // the rule in the user's words (its "说明" line)
    std::vector<std::string> money;       // columns of its rows that hold stored amounts
    std::vector<std::string> quantities;  // columns that hold stored quantities (points, stock)
};

// The rules of invariants.sql, in file order.
const std::vector<Invariant>& invariants();

// A rule that does not hold: how many rows break it and the first of them, as text.
struct BrokenInvariant {
    std::string name;
    std::string description;
    long rows = 0;
    std::string example;  // "col=value, col=value" of the first offending row
    std::string said;     // the rule in the user's words
    std::string shown;    // the first offending row for the user: amounts as money ("501.00"), quantities
                          // as figures ("113"), every other value as stored
};

// Runs every rule on an open connection (read only). A rule whose query fails is reported as broken with
// the database's message as its example, so a rule that stopped matching the schema never passes quietly.
std::vector<BrokenInvariant> brokenInvariants(sqlite3* handle);

// The same on a database file, through a read-only connection of its own. An unreadable file is one broken
// entry named "database" with the reason.
std::vector<BrokenInvariant> brokenInvariants(const std::string& path);

// One line per broken rule: "name: N row(s), e.g. col=value ... (description)".
std::string describe(const std::vector<BrokenInvariant>& broken);

}  // namespace db
