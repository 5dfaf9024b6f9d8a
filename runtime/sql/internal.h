// Shared between the transaction's source files; not part of the library's interface.
#pragma once

#include <string>

#include "runtime/sys/datetime.h"

struct sqlite3;

namespace rt::sql::detail {

// Stored text of a date-time: "yyyy-mm-dd hh:mm:ss", with ".ffffff" only when there are microseconds, so
// that one instant always has one text (equality and ordering in SQL then work on the text).
std::string storedText(const DateTime& dt);

// getdate(), money(x), dmul(a, b), ddiv(a, b); returns SQLite's result code.
int registerFunctions(sqlite3* db);

}  // namespace rt::sql::detail
