#include "sysadmin/database_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "database/database.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/datetime.h"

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
        fs::path p = dir / ("." + target.filename().string() + "." + std::to_string(rng() % 1000000000) + ".tmp");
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

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code e1, e2;
    if (fs::exists(a, e1) && fs::exists(b, e2)) return fs::equivalent(a, b, e1);
    return fs::weakly_canonical(a, e1) == fs::weakly_canonical(b, e2);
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
        const long long app = pragmaNumber(h, "PRAGMA application_id", &rc);
        // Files made before the id was written are told by their records.
        const long long ours = pragmaNumber(h,
                                            "select count(*) from sqlite_master where type = 'table' and name in "
                                            "('app_user', 'dining_table', 'room_type', 'bill', 'consumption_item')",
                                            &rc);
        if ((app != 0 && app != db::kApplicationId) || ours != 5) why = "不是本系统的数据库";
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
    if (sameFile(to, databaseFileOf(tx))) {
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
    if (sameFile(source, db)) {
        setError(error, "所选文件就是正在使用的数据库");
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        setError(error, "文件不存在");
        return false;
    }
    // The copy that will become the database, checked before anything else is touched.
    const fs::path temp = temporaryBeside(db);
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        setError(error, ec.message());
        removeQuietly(temp);
        return false;
    }
    if (std::string why = checkDatabaseFile(temp.string()); !why.empty()) {
        setError(error, why);
        removeQuietly(temp);
        return false;
    }
    {
        // A file kept in write-ahead-log mode: make it stand alone before it replaces the database.
        sqlite3* h = nullptr;
        const bool ok = sqlite3_open_v2(temp.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                        sqlite3_exec(h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close_v2(h);
        if (!ok || !syncFile(temp)) {
            setError(error, "无法写入恢复文件");
            removeQuietly(temp);
            return false;
        }
    }
    at("checked");
    // Everything committed goes into the database file first; while another program holds the log open
    // the file is not complete on its own, and the restore waits for another time.
    int logFrames = 0, moved = 0;
    if (sqlite3_wal_checkpoint_v2(tx.handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &moved) != SQLITE_OK ||
        logFrames > 0) {
        setError(error, "数据库正被其他程序使用,请关闭其他程序后再恢复");
        removeQuietly(temp);
        return false;
    }
    tx.disconnect();
    at("disconnected");
    // Closed cleanly, the old file has no log left; a stale one must never meet the new file.
    fs::remove(db.string() + "-wal", ec);
    fs::remove(db.string() + "-shm", ec);
    // The database replaced is kept, dated, beside it: the same file under a second name (a copy where the
    // file system has no links), so the rename below only takes the first name away from it.
    const std::string kept = dated(db);
    fs::create_hard_link(db, kept, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(db, kept, ec);
        if (!ec && !syncFile(kept)) ec = std::make_error_code(std::errc::io_error);
    }
    bool renamed = false;
    if (ec) {
        setError(error, "无法保留原数据库: " + ec.message());
        removeQuietly(temp);
        fs::remove(kept, ec);
    } else {
        if (keptCopy) *keptCopy = kept;
        syncFolder(db);
        at("kept");
        fs::rename(temp, db, ec);
        renamed = !ec;
        if (renamed) syncFolder(db);
        else {
            setError(error, "无法替换数据库文件: " + ec.message());
            removeQuietly(temp);
        }
        at("renamed");
    }
    if (tx.connect() != 0) {
        setError(error, "无法连接数据库: " + tx.SQLErrText);
        return false;
    }
    return renamed;
}

}  // namespace sysadmin
