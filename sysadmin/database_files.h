// Backing up and restoring the database file.
//
// A backup is SQLite's online backup of the live connection, page by page with progress, into a temporary
// file beside the target; the copy is checked (its structure whole, this program's schema, not a newer
// version), flushed to disk and only then renamed over the target. A restore copies the chosen file with its
// log, lets SQLite apply the log and checks the copy fully (the indexes against their tables too, then the
// record rules) before it touches anything; it then takes the database under SQLite's exclusive lock
// (refused while another connection has it open), keeps the database as it is in a dated copy beside it
// (its log merged, the file copied by the kernel) and writes the copy's pages into the database through
// SQLite in one transaction, under the same lock, and connects again. The database stays the same file
// throughout: a program that opened it at any moment waits for the lock and then sees the old database or
// the restored one, whole, never a file that is no longer the database.
//
// Every file made here is readable and writable by its owner only (they hold member data and password
// hashes), and is locked while it is being made, so that the next backup or restore removes only what a
// run killed half-way left behind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/invariants.h"

namespace rt::sql {
class Transaction;
}

namespace sysadmin {

// Progress of a copy: pages done and pages in all.
using CopyProgress = std::function<void(long done, long total)>;

// How many dated copies of replaced databases are kept beside the database; older ones go at a restore.
inline constexpr int kKeptCopies = 5;

// Why a file is not a database this program can use; "" when it is one.
std::string checkDatabaseFile(const std::string& path);

// The online backup of `tx`'s database into `target` (replaced only when the copy is whole and checked).
// True when done; else *error says why and nothing is left behind.
bool backupDatabase(rt::sql::Transaction& tx, const std::string& target, const CopyProgress& progress,
                    std::string* error);

// The database file `tx` is connected to ("" when none).
std::string databaseFileOf(rt::sql::Transaction& tx);

// The dated copies of replaced databases beside `database`, newest first.
std::vector<std::string> keptCopiesOf(const std::string& database);

// A file chosen for a restore, copied beside `tx`'s database with its log applied and checked; the copy is
// removed when this goes. Nothing of the database is touched until replace().
class RestoreSource {
public:
    // `step`, when given, is told each step by name (a test seam: "checked", then from replace()
    // "disconnected", "writing" while pages are being written, "kept" once the kept copy is in place just
    // before the commit, "replaced").
    RestoreSource(rt::sql::Transaction& tx, const std::string& source, std::function<void(const char*)> step = {});
    ~RestoreSource();
    RestoreSource(const RestoreSource&) = delete;
    RestoreSource& operator=(const RestoreSource&) = delete;

    // Why the file cannot be restored; "" when it can.
    const std::string& refusal() const;
    // The record rules the copy breaks (none when the file was refused).
    const std::vector<db::BrokenInvariant>& brokenRules() const;

    // Replaces the database by the copy; *keptCopy gets the dated copy of the database replaced. False when
    // nothing was replaced: the database is as it was, connected again, and *error says why. True when it
    // was replaced; if connecting again failed then, *error says so and `tx` stays disconnected.
    bool replace(std::string* keptCopy, std::string* error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// RestoreSource and replace() in one: a copy that breaks record rules goes ahead only when `acceptBroken`
// (given the broken rules) says so, or when none is given; stopped there, false with *error empty.
bool restoreDatabase(rt::sql::Transaction& tx, const std::string& source, std::string* keptCopy, std::string* error,
                     const std::function<void(const char*)>& step = {},
                     const std::function<bool(const std::vector<db::BrokenInvariant>&)>& acceptBroken = {});

}  // namespace sysadmin
