// Backing up and restoring the database file.
//
// A backup is SQLite's online backup of the live connection, page by page with progress, into a temporary
// file beside the target; the copy is checked (its structure whole, this program's schema, not a newer
// version), flushed to disk and only then renamed over the target. A restore copies the chosen file with its
// log, lets SQLite apply the log and checks the copy fully (the indexes against their tables too) before it
// touches anything; it then takes the database exclusively (refused while another connection has it open),
// keeps the database as it is under a dated name beside it and writes the copy's pages into the database
// through SQLite in one transaction, and connects again. At every moment the database file is either the
// old one or the new one, whole, and no log another program holds is ever removed.
#pragma once

#include <functional>
#include <string>

namespace rt::sql {
class Transaction;
}

namespace sysadmin {

// Progress of a copy: pages done and pages in all.
using CopyProgress = std::function<void(long done, long total)>;

// Why a file is not a database this program can use; "" when it is one.
std::string checkDatabaseFile(const std::string& path);

// The online backup of `tx`'s database into `target` (replaced only when the copy is whole and checked).
// True when done; else *error says why and nothing is left behind.
bool backupDatabase(rt::sql::Transaction& tx, const std::string& target, const CopyProgress& progress,
                    std::string* error);

// The database file `tx` is connected to ("" when none).
std::string databaseFileOf(rt::sql::Transaction& tx);

// Replaces `tx`'s database by `source`; *keptCopy gets the dated copy of the database replaced. A refused
// or failed restore leaves the database as it was (and connected). `step`, when given, is told each step
// by name (a test seam: "checked", "disconnected", "kept", "replaced").
bool restoreDatabase(rt::sql::Transaction& tx, const std::string& source, std::string* keptCopy, std::string* error,
                     const std::function<void(const char*)>& step = {});

}  // namespace sysadmin
