// Double-quoted words are names only, on every connection the program opens.
#pragma once

struct sqlite3;

namespace rt::sql {

// Makes a double-quoted word a name and nothing else on `db`, in statements and in the schema: SQLite would
// otherwise read a quoted name it cannot find as a text, so a mistyped column compares as a constant instead
// of failing. Every connection the program opens calls it first. Returns SQLite's result code.
int refuseQuotedTexts(sqlite3* db);

}  // namespace rt::sql
