// Shared by the table-operation windows: the program's transaction and the database-failure report.
#pragma once

#include <string>
#include <string_view>

namespace rt::sql {
class Transaction;
}

namespace tableservice {

// The program's one transaction; the null-object run-time error while the program has none.
rt::sql::Transaction& sqlca();

// A stop-icon box titled `title` whose text is `prefix` followed directly by the database's error text,
// then a rollback of the open unit of work.
void reportDbFailure(std::string_view title, std::string_view prefix);

}  // namespace tableservice
