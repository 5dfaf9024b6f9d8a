// The database transaction: one SQLite connection, embedded SQL with bound host variables only. Changes are
// made only inside a unit of work (runtime/sql/unit_of_work.h), which the code that opened it ends; outside
// one, statements read the latest committed data and a statement that would write is refused.
//
// Status after every call, as the scripts test it: SQLCode 0 success, 100 when a select or fetch finds no
// row and when an update or delete changes no row, -1 on error (SQLErrText, SQLDBCode set); SQLNRows (rows
// changed by insert/update/delete, 1 per row selected or fetched).
//
// A transaction and its cursors belong to one thread (the connection is opened without SQLite's locking).
// How values are stored and read back, and the error code table: docs/ARCHITECTURE.md.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt::sql {

struct Statement;

struct ColumnInfo {
    std::string name;      // the result column's name (alias when given)
    std::string declType;  // declared type of a plain column, "" for an expression
    Kind kind = Kind::Any; // the kind its values convert to (decimal for declared decimal columns)
};

class Transaction;

// A cursor over one select (static cursor, dynamic cursor and the DataWindow's retrieve all use it).
class Cursor {
public:
    Cursor();
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    bool isOpen() const;
    const std::vector<ColumnInfo>& columns() const;
    // Steps to the next row: true with a row; false at the end (SQLCode 100) or on error (SQLCode -1).
    bool next();
    // The current row's column (0-based) converted to `want` (Any: the column's own kind). Null stays null.
    Value get(int column, Kind want = Kind::Any) const;
    // FETCH ... INTO: steps and stores the row into the host variables, each converted to its own kind
    // (a host variable of kind Any takes the column's kind). Returns the SQLCode; at the end the host
    // variables keep their values.
    int fetchInto(const std::vector<Value*>& into) { return fetchInto(std::span<Value* const>(into)); }
    // A braced list of host variables needs no vector (this runs once per fetched row).
    int fetchInto(std::initializer_list<Value*> into) { return fetchInto(std::span<Value* const>(into.begin(), into.size())); }
    int fetchInto(std::span<Value* const> into);
    int close();

private:
    friend class Transaction;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Connection settings, named as the scripts name them.
    std::string DBMS, Database, ServerName, LogId, LogPass, UserId, DBPass, DBParm, Lock;
    bool AutoCommit = false;
    // Milliseconds a statement waits for another connection's lock before failing with "database is locked".
    int BusyTimeout = 5000;

    // Status of the last call.
    long SQLCode = 0;
    long SQLDBCode = 0;
    long SQLNRows = 0;
    std::string SQLErrText;

    // CONNECT: reads the database file from DBParm's ConnectString ("...;DatabaseFile=path;..." in any
    // case) or, failing that, from Database; a relative path is taken from the current directory. A
    // malformed connect string, a missing or unreadable file sets SQLCode -1 with a clear SQLErrText.
    // Without a DatabaseFile entry the file is Database, else the data source name (DSN) + ".db"; a
    // Database without an extension gets ".db". The file is never created.
    int connect();
    // DISCONNECT closes the connection; a unit still pending (its owner never committed it) is rolled back.
    int disconnect();
    // Disconnect, then connect again with the current settings (after a restore, say).
    int reconnect();
    bool isConnected() const;

    // Any statement but a select; params bind to ? in order. An update or delete that changes no row
    // gives SQLCode 100. A statement that writes needs a unit of work (else SQLCode -1, nothing done).
    // BEGIN, COMMIT, ROLLBACK, END, SAVEPOINT and RELEASE texts are refused: units are opened and ended only
    // through UnitOfWork. PRAGMA and VACUUM texts run as they are (VACUUM INTO makes a backup copy; it cannot
    // run inside a unit).
    int execute(std::string_view sql, const std::vector<Value>& params = {}) { return run(sql, params); }
    int execute(std::string_view sql, std::initializer_list<Value> params) { return run(sql, {params.begin(), params.size()}); }
    // SELECT ... INTO: the first row into the host variables (converted to their kinds; Any takes the
    // column's). No row: SQLCode 100 and the host variables keep their values.
    int selectInto(std::string_view sql, const std::vector<Value*>& into, const std::vector<Value>& params = {}) {
        return selectRow(sql, into, params);
    }
    int selectInto(std::string_view sql, std::initializer_list<Value*> into, std::initializer_list<Value> params = {}) {
        return selectRow(sql, {into.begin(), into.size()}, {params.begin(), params.size()});
    }
    // DECLARE/OPEN of a cursor; the cursor reports through this transaction's status.
    Cursor open(std::string_view sql, const std::vector<Value>& params = {}) { return openCursor(sql, params); }
    Cursor open(std::string_view sql, std::initializer_list<Value> params) {
        return openCursor(sql, {params.begin(), params.size()});
    }

    // A unit of work is pending (opened by a UnitOfWork and not yet ended).
    bool inUnitOfWork() const;

    sqlite3* handle() const;

    // Test seam: the `n`th statement from now (execute, selectInto, open and a unit's commit count; n = 1 is
    // the next one) fails with the given SQLite result code before it runs, as a real failure of that statement
    // would: SQLCode -1, mapped SQLDBCode, the unit of work stays open. n <= 0 or code 0 turns it off.
    void failNthStatement(int n, int sqliteCode);

private:
    friend class Cursor;
    friend class UnitOfWork;
    struct Impl;
    std::unique_ptr<Impl> impl_;

    int setStatus(long code, long rows);
    int setError(int sqliteCode, std::string text);
    int setSqliteError();
    bool ready();  // connected
    // Units of work, through UnitOfWork only: begin answers the unit's serial (0 on failure, status set).
    unsigned long long beginUnit();
    unsigned long long pendingUnit() const;
    int commit();
    int rollback();
    bool mayRun(Statement& s);  // a writing statement outside a unit is refused
    bool injectedFailure();
    Statement* statement(std::string_view sql, bool forCursor, bool* batch);
    bool bind(Statement& s, std::span<const Value> params, bool copyTexts);
    int run(std::string_view sql, std::span<const Value> params);
    int selectRow(std::string_view sql, std::span<Value* const> into, std::span<const Value> params);
    Cursor openCursor(std::string_view sql, std::span<const Value> params);
    int executeBatch(std::string_view sql);
};

// The SQL codes the messages expect, mapped from SQLite's result codes (one table for the whole program).
struct DbError {
    long sqlDbCode;     // the code shown to the operator and tested by the scripts
    const char* kind;   // "duplicate key", "not null", "foreign key", "not connected", ...
};
DbError mapSqliteError(int extendedCode);

// DBParm as the scripts write it: comma-separated Name=value entries, a value optionally in single quotes
// ('' inside is one quote); the ConnectString entry is itself ';'-separated Key=value pairs (a value may be
// in braces). Names are kept in lower case. ok false with a reason for a malformed text.
struct DBParmInfo {
    bool ok = true;
    std::string error;
    std::map<std::string, std::string> params;   // DBParm's own entries
    std::map<std::string, std::string> connect;  // the ConnectString's entries
};
DBParmInfo parseDBParm(std::string_view dbparm);

}  // namespace rt::sql
