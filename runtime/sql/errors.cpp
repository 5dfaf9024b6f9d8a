// The one table that turns SQLite's result codes into the codes the program's messages test.
#include <sqlite3.h>

#include "runtime/sql/transaction.h"

namespace rt::sql {

namespace {

struct ExtendedRow {
    int code;
    DbError error;
};

// Constraint kinds the messages tell apart (checked on the extended code first).
constexpr ExtendedRow kExtended[] = {
    {SQLITE_CONSTRAINT_PRIMARYKEY, {-193, "duplicate key"}},
    {SQLITE_CONSTRAINT_UNIQUE, {-193, "duplicate key"}},
    {SQLITE_CONSTRAINT_ROWID, {-193, "duplicate key"}},
    {SQLITE_CONSTRAINT_NOTNULL, {-195, "not null"}},
    {SQLITE_CONSTRAINT_FOREIGNKEY, {-194, "foreign key"}},
    {SQLITE_CONSTRAINT_CHECK, {-209, "check"}},
};

// Then the primary code (the low byte).
constexpr ExtendedRow kPrimary[] = {
    {SQLITE_OK, {0, "ok"}},
    {SQLITE_CONSTRAINT, {-209, "constraint"}},
    {SQLITE_BUSY, {-210, "locked"}},
    {SQLITE_LOCKED, {-210, "locked"}},
    {SQLITE_CORRUPT, {-301, "corrupt"}},
    {SQLITE_NOTADB, {-301, "corrupt"}},
    {SQLITE_IOERR, {-305, "I/O"}},
    {SQLITE_FULL, {-305, "I/O"}},
    {SQLITE_CANTOPEN, {-305, "I/O"}},
    {SQLITE_PROTOCOL, {-305, "I/O"}},
    {SQLITE_READONLY, {-305, "I/O"}},
    // The transaction raises MISUSE itself for a statement on a closed connection.
    {SQLITE_MISUSE, {-1, "not connected"}},
};

}  // namespace

DbError mapSqliteError(int extendedCode) {
    for (const auto& row : kExtended)
        if (row.code == extendedCode) return row.error;
    int primary = extendedCode & 0xff;
    for (const auto& row : kPrimary)
        if (row.code == primary) return row.error;
    return {-300, "error"};
}

}  // namespace rt::sql
