#include "sysadmin/database_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <cstring>
#include <random>

#include "database/database.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/files.h"

namespace sysadmin {

namespace fs = std::filesystem;

namespace {

constexpr int kPagesPerStep = 2048;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// A new name in the target's folder, so that the final rename stays within one file system.
fs::path temporaryBeside(const fs::path& target) {
    static std::mt19937_64 rng(std::random_device{}());
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    for (;;) {
        // The copy is a database while it is written: room for SQLite's "-journal" beside it.
        fs::path p = rt::temporaryNameBeside((dir / target.filename()).string(),
                                             "." + std::to_string(rng() % 1000000000) + ".tmp",
                                             std::strlen("-journal"));
        std::error_code ec;
        if (!fs::exists(p, ec)) return p;
    }
}

void removeQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
    fs::remove(p.string() + "-journal", ec);
    fs::remove(p.string() + "-wal", ec);
    fs::remove(p.string() + "-shm", ec);
}

bool syncFile(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncFolder(const fs::path& file) {
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

long long pragmaNumber(sqlite3* h, const char* sql, int* rc) {
    sqlite3_stmt* st = nullptr;
    long long v = 0;
    *rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(st);
        if (*rc == SQLITE_ROW) {
            v = sqlite3_column_int64(st, 0);
            *rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return v;
}

std::string checkHandle(sqlite3* h, bool full);

using Columns = std::map<std::string, std::set<std::string>>;

// What a database made by this program has: each table's columns (names in lower case), and its indexes,
// triggers and views (type, name and table, in lower case; SQLite's own indexes for the tables' keys too).
struct Structure {
    Columns columns;
    std::set<std::string> others;
};

Structure structureOf(sqlite3* h) {
    Structure out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h,
                           "select lower(m.name), lower(p.name) from sqlite_master m, pragma_table_info(m.name) p "
                           "where m.type = 'table' and m.name not like 'sqlite\\_%' escape '\\'",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out.columns[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))].insert(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(h,
                           "select lower(type || ' ' || name || ' on ' || tbl_name) from sqlite_master "
                           "where type in ('index', 'trigger', 'view')",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out.others.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// The schema, run once into memory.
const Structure& schemaStructure() {
    static const Structure structure = [] {
        sqlite3* h = nullptr;
        Structure s;
        if (sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            db::applyScripts(h, false, false, nullptr))
            s = structureOf(h);
        sqlite3_close_v2(h);
        return s;
    }();
    return structure;
}

// Why `h` lacks part of the schema; "" when every table and column is there, and every index, trigger and
// view: a copy without the indexes would let the keys the program counts on go unchecked, one without the
// triggers would stop keeping the records they keep.
std::string missingSchema(sqlite3* h) {
    const Structure& want = schemaStructure();
    // The schema itself did not run: nothing can be judged ours.
    if (want.columns.empty()) return "不是本系统的数据库";
    const Structure have = structureOf(h);
    for (const auto& [table, columns] : want.columns) {
        const auto t = have.columns.find(table);
        if (t == have.columns.end()) return "不是本系统的数据库";
        for (const auto& column : columns)
            if (!t->second.contains(column)) return "不是本系统的数据库";
    }
    for (const auto& other : want.others)
        if (!have.others.contains(other)) return "数据库结构不完整(缺少索引、触发器或视图)";
    return {};
}

// Copies every page of `from` into the database file `to` (a new file), step by step, and checks the copy
// on the same connection while its pages are still in memory. The new file is flushed by the caller.
bool copyPages(sqlite3* from, const fs::path& to, const CopyProgress& progress, std::string* error) {
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(to.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        setError(error, std::string("无法建立文件: ") + (dest ? sqlite3_errmsg(dest) : to.string()));
        sqlite3_close_v2(dest);
        return false;
    }
    // A file nobody else sees yet: no journal and no flush while the pages are copied (the caller flushes it
    // once it is whole); pages kept in memory for the check that follows.
    sqlite3_exec(dest, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-131072", nullptr, nullptr,
                 nullptr);
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", from, "main");
    if (!b) {
        setError(error, sqlite3_errmsg(dest));
        sqlite3_close_v2(dest);
        return false;
    }
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(b, kPagesPerStep);
        const long total = sqlite3_backup_pagecount(b);
        if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) progress(total - sqlite3_backup_remaining(b), total);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    bool ok = rc == SQLITE_DONE;
    if (!ok) setError(error, sqlite3_errstr(rc));
    // The copy stands on its own: no write-ahead log beside it.
    if (ok && sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        setError(error, sqlite3_errmsg(dest));
        ok = false;
    }
    if (ok) {
        if (std::string why = checkHandle(dest, false); !why.empty()) {
            setError(error, why);
            ok = false;
        }
    }
    if (sqlite3_close_v2(dest) != SQLITE_OK) ok = false;
    return ok;
}

std::string dated(const fs::path& db) {
    const std::string stamp = rt::DateTime::now().toString();
    std::string digits;
    for (char c : stamp)
        if (c >= '0' && c <= '9') digits += c;
    digits = digits.substr(0, 8) + "-" + digits.substr(8, 6);
    fs::path dir = db.parent_path();
    if (dir.empty()) dir = ".";
    fs::path p = dir / (db.stem().string() + "-" + digits + db.extension().string());
    for (int i = 2; fs::exists(p); ++i)
        p = dir / (db.stem().string() + "-" + digits + "-" + std::to_string(i) + db.extension().string());
    return p.string();
}

// Why the open database `h` is not a database this program can use; "" when it is one. `full` checks the
// indexes against their tables as well; a page-by-page copy of a sound database needs only the structure
// checked (every page there, every tree whole).
std::string checkHandle(sqlite3* h, bool full) {
    std::string why;
    int rc = SQLITE_OK;
    pragmaNumber(h, "PRAGMA schema_version", &rc);
    if (rc == SQLITE_NOTADB) why = "不是数据库文件";
    else if (rc != SQLITE_OK) why = std::string("数据库文件已损坏: ") + sqlite3_errstr(rc);
    if (why.empty()) {
        sqlite3_stmt* st = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(h, full ? "PRAGMA integrity_check" : "PRAGMA quick_check", -1, &st, nullptr) ==
            SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        if (result != "ok") why = "数据库文件已损坏" + (result.empty() ? std::string() : ": " + result);
    }
    if (why.empty()) {
        // This program's file carries its application id (files made before the id was written have 0), and
        // the whole schema: every table, column, index, trigger and view.
        const long long app = pragmaNumber(h, "PRAGMA application_id", &rc);
        if (app != 0 && app != db::kApplicationId) why = "不是本系统的数据库";
        else why = missingSchema(h);
    }
    if (why.empty() && pragmaNumber(h, "PRAGMA user_version", &rc) > db::kSchemaVersion)
        why = "数据库版本比本程序新,请先升级程序";
    return why;
}

}  // namespace

std::string checkDatabaseFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "文件不存在";
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return "不是数据库文件";
    }
    const std::string why = checkHandle(h, true);
    sqlite3_close_v2(h);
    return why;
}

std::string databaseFileOf(rt::sql::Transaction& tx) {
    sqlite3* h = tx.handle();
    if (!h) return {};
    const char* f = sqlite3_db_filename(h, "main");
    return f ? std::string(f) : std::string();
}

bool backupDatabase(rt::sql::Transaction& tx, const std::string& target, const CopyProgress& progress,
                    std::string* error) {
    sqlite3* live = tx.handle();
    if (!live) {
        setError(error, "数据库没有连接");
        return false;
    }
    if (target.empty()) {
        setError(error, "没有备份文件名");
        return false;
    }
    const fs::path to(target);
    if (rt::isDatabaseFile(target)) {
        setError(error, "备份文件不能是正在使用的数据库");
        return false;
    }
    const fs::path temp = temporaryBeside(to);
    if (!copyPages(live, temp, progress, error)) {
        removeQuietly(temp);
        return false;
    }
    std::error_code ec;
    if (!syncFile(temp)) {
        setError(error, "无法写入磁盘");
        removeQuietly(temp);
        return false;
    }
    fs::rename(temp, to, ec);
    if (ec) {
        setError(error, ec.message());
        removeQuietly(temp);
        return false;
    }
    syncFolder(to);
    return true;
}

bool restoreDatabase(rt::sql::Transaction& tx, const std::string& source, std::string* keptCopy, std::string* error,
                     const std::function<void(const char*)>& step) {
    auto at = [&](const char* name) {
        if (step) step(name);
    };
    const fs::path db(databaseFileOf(tx));
    if (db.empty()) {
        setError(error, "数据库没有连接");
        return false;
    }
    if (tx.inUnitOfWork()) {
        setError(error, "数据库正在保存数据,请稍后再试");
        return false;
    }
    if (rt::isDatabaseFile(source)) {
        setError(error, "所选文件就是正在使用的数据库");
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        setError(error, "文件不存在");
        return false;
    }
    // What the chosen file holds, its log included: the file is copied with the log and journal beside it,
    // SQLite applies them when the copy is opened and leaves the copy standing alone; only then is it checked.
    const fs::path temp = temporaryBeside(db);
    auto refuse = [&](const std::string& why) {
        setError(error, why);
        removeQuietly(temp);
        return false;
    };
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    for (const char* side : {"-wal", "-journal"}) {
        if (ec) break;
        std::error_code none;
        if (fs::is_regular_file(source + side, none)) fs::copy_file(source + side, temp.string() + side, ec);
    }
    if (ec) return refuse(ec.message());
    {
        sqlite3* h = nullptr;
        const bool ok = sqlite3_open_v2(temp.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                        sqlite3_exec(h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        const int rc = ok ? SQLITE_OK : sqlite3_extended_errcode(h);
        sqlite3_close_v2(h);
        if (!ok && (rc & 0xff) == SQLITE_NOTADB) return refuse("不是数据库文件");
        if (!ok && (rc & 0xff) == SQLITE_CORRUPT) return refuse("数据库文件已损坏");
        if (!ok) return refuse("无法读取恢复文件");
    }
    if (std::string why = checkDatabaseFile(temp.string()); !why.empty()) return refuse(why);
    at("checked");

    // The database is taken exclusively before anything changes: while another connection (another copy of
    // the program, a tool) has it open, the restore is refused, since that connection's later commits would
    // go to a file that is no longer the database.
    const std::string busy = "数据库正被其他程序使用,请关闭其他程序后再恢复";
    tx.disconnect();
    at("disconnected");
    sqlite3* live = nullptr;
    auto reconnect = [&](bool result) {
        if (live) sqlite3_close_v2(live);
        live = nullptr;
        removeQuietly(temp);
        if (tx.connect() != 0) {
            setError(error, "无法连接数据库: " + tx.SQLErrText);
            return false;
        }
        return result;
    };
    if (sqlite3_open_v2(db.c_str(), &live, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        setError(error, std::string("无法打开数据库: ") + sqlite3_errmsg(live));
        return reconnect(false);
    }
    // Exclusive locking before the first read: every other connection keeps a shared lock on the file, so
    // this fails at once while one is open, and once taken the lock stays until this connection closes.
    if (sqlite3_exec(live, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        setError(error, busy);
        return reconnect(false);
    }
    // Alone on the file: its log goes back into it through SQLite (never removed by hand) and the database
    // as it is now is kept under a dated name beside it.
    if (sqlite3_exec(live, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        setError(error, std::string("无法保留原数据库: ") + sqlite3_errmsg(live));
        return reconnect(false);
    }
    // The database as it is now stays under a dated name beside it: the same file, linked under that name
    // (copied where the file system cannot link), since nothing writes to it any more.
    const std::string kept = dated(db);
    fs::create_hard_link(db, kept, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(db, kept, ec);
        if (ec || !syncFile(kept)) {
            removeQuietly(kept);
            setError(error, "无法保留原数据库: " + (ec ? ec.message() : std::string("无法写入磁盘")));
            return reconnect(false);
        }
    }
    syncFolder(db);
    if (keptCopy) *keptCopy = kept;
    at("kept");
    // The checked copy, on the disk, takes the database's name in one step: the name holds the old database
    // or the new one, whole, at every moment.
    bool replaced = syncFile(temp);
    if (replaced) {
        fs::rename(temp, db, ec);
        replaced = !ec;
    }
    if (replaced) syncFolder(db);
    else setError(error, "无法替换数据库文件: " + (ec ? ec.message() : std::string("无法写入磁盘")));
    at("replaced");
    return reconnect(replaced);
}

}  // namespace sysadmin
