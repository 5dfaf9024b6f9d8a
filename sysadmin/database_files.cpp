#include "sysadmin/database_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <atomic>
#include <chrono>

#include "database/database.h"
#include "runtime/sql/quoted_texts.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/files.h"

namespace sysadmin {

namespace fs = std::filesystem;

namespace {

// Every connection of ours to a database file or a copy treats double-quoted words as names only, as the
// program's own connections do.
int openFile(const char* path, sqlite3** h, int flags) {
    const int rc = sqlite3_open_v2(path, h, flags, nullptr);
    return rc == SQLITE_OK ? rt::sql::refuseQuotedTexts(*h) : rc;
}

// Reads this run's own copy of the chosen file through the kernel's mapping of it instead of a read per
// page: the full check and the page copy read every page, and the copy is locked and written by nobody else.
void readMapped(sqlite3* h) {
    sqlite3_exec(h, "PRAGMA mmap_size=2147418112", nullptr, nullptr, nullptr);
}

constexpr int kPagesPerStep = 2048;
// How long a restore waits for a lock another connection holds for a moment (a commit, a checkpoint)
// before it refuses: a connection that stays open keeps its lock, and waiting longer would not help.
constexpr int kLockWaitMs = 1000;
// Temporary files beside a database or a backup: "." + the name + "." + nine digits + ".tmp".
constexpr std::size_t kTagLength = 1 + 9 + 4;
constexpr const char* kTemporaryEnd = ".tmp";

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string temporaryTag(unsigned long long n) {
    char tag[32];
    std::snprintf(tag, sizeof tag, ".%09llu.tmp", n % 1000000000ULL);
    return tag;
}

// The path `target`'s temporary files take in its folder, less the tag: what removeAbandonedFiles looks for.
fs::path temporaryPrefix(const fs::path& target) {
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    const std::string name = rt::temporaryNameBeside((dir / target.filename()).string(), temporaryTag(0),
                                                     std::strlen("-journal"));
    return name.substr(0, name.size() - kTagLength);
}

// What a backup or a restore killed half-way left beside `target`: its temporary files no live run holds.
void removeAbandonedBeside(const fs::path& target) {
    const fs::path prefix = temporaryPrefix(target);
    rt::removeAbandonedFiles(prefix.parent_path().string(), prefix.filename().string(), kTemporaryEnd);
}

// A new file beside `target` (same folder, so that the final rename stays within one file system), for the
// owner only and locked while *fd stays open. Empty when none can be made.
fs::path temporaryBeside(const fs::path& target, int* fd) {
    static std::mt19937_64 rng(std::random_device{}());
    const std::string prefix = temporaryPrefix(target).string();
    for (int tries = 0; tries < 100; ++tries) {
        // The copy is a database while it is written: room for SQLite's "-journal" beside it.
        const fs::path p = prefix + temporaryTag(rng());
        *fd = rt::createLockedFile(p.string());
        if (*fd >= 0) return p;
        if (errno != EEXIST) break;
    }
    return {};
}

// The lock of a temporary file, held until its work is done.
struct FileLock {
    int fd = -1;
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }
    void release() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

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

// Copies the rest of the open file `in` into the open file `out`: in the kernel (a file system that shares
// blocks shares them, any other copies in its own cache), else through a buffer. "" when done, else why not,
// naming `source` (what `in` is) when reading it failed.
std::string copyData(int in, int out, const char* source) {
    const auto readError = [source] { return std::string("无法读取") + source + "：" + rt::systemErrorWords(errno); };
    const auto writeError = [] { return "无法写入磁盘：" + rt::systemErrorWords(errno); };
    for (bool first = true;; first = false) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
        if (n > 0) continue;
        if (n == 0) return {};
        if (errno == EINTR) continue;
        // Not between these two files (another file system, an old kernel): through a buffer instead.
        if (first && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) break;
        return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? writeError() : readError();
    }
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return readError();
        if (got == 0) return {};
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return writeError();
            done += put;
        }
    }
}

// Copies the file `from` into the open, empty file `to`. The source is opened without waiting (a FIFO put
// in its place after it was judged would block) and must be a regular file. "" when done, else why not.
std::string copyInto(const std::string& from, int to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return "无法读取恢复文件：" + rt::systemErrorWords(errno);
    struct stat st {};
    std::string why;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) why = rt::notAPlainFile(from);
    if (why.empty()) {
        ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
        why = copyData(in, to, "恢复文件");
    }
    ::close(in);
    return why;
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
        if (openFile(":memory:", &h, SQLITE_OPEN_READWRITE) == SQLITE_OK &&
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

// Why SQLite failed on `h` (result `rc`), in the user's words with what to do: the system's reason where
// SQLite kept it, else what its result means.
std::string sqliteFailureWords(sqlite3* h, int rc) {
    if (const int e = h ? sqlite3_system_errno(h) : 0; e != 0) return rt::systemErrorWords(e);
    switch (rc & 0xff) {
        case SQLITE_FULL: return rt::systemErrorWords(ENOSPC);
        case SQLITE_READONLY: return rt::systemErrorWords(EROFS);
        case SQLITE_PERM:
        case SQLITE_AUTH: return rt::systemErrorWords(EACCES);
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "数据库正被其他程序使用,请关闭其他程序后再试";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return "数据库文件已损坏";
        case SQLITE_NOMEM: return "内存不足,请关闭其他程序后再试";
        default: return rt::systemErrorWords(EIO);
    }
}

// Why writing the copy for `target` failed on `h` (result `rc`), naming the file.
std::string copyFailure(sqlite3* h, int rc, const std::string& target) {
    return "无法写入文件“" + target + "”：" + sqliteFailureWords(h, rc);
}

// Copies every page of `from` into the database file `to` (a new, empty file beside `target`), step by step,
// and checks the copy on the same connection while its pages are still in memory. The new file is flushed by
// the caller.
bool copyPages(sqlite3* from, const fs::path& to, const std::string& target, const CopyProgress& progress,
               std::string* error) {
    sqlite3* dest = nullptr;
    if (const int rc = openFile(to.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); rc != SQLITE_OK) {
        setError(error, copyFailure(dest, rc, target));
        sqlite3_close_v2(dest);
        return false;
    }
    // A file nobody else sees yet: no journal and no flush while the pages are copied (the caller flushes it
    // once it is whole); pages kept in memory for the check that follows.
    sqlite3_exec(dest, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-131072", nullptr, nullptr,
                 nullptr);
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", from, "main");
    if (!b) {
        setError(error, copyFailure(dest, sqlite3_errcode(dest), target));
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
    if (!ok) setError(error, copyFailure(dest, rc, target));
    // The copy stands on its own: no write-ahead log beside it.
    if (ok && sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        setError(error, copyFailure(dest, sqlite3_errcode(dest), target));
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


// The stamp and number of a dated copy's name ("20261218-084800", 1 or the "-n" after it); false for any
// other name.
bool datedName(const std::string& name, const fs::path& db, std::string* stamp, int* n) {
    const std::string stem = db.stem().string() + "-";
    const std::string ext = db.extension().string();
    if (!name.starts_with(stem) || !name.ends_with(ext) || name.size() < stem.size() + 15 + ext.size()) return false;
    const std::string mid = name.substr(stem.size(), name.size() - stem.size() - ext.size());
    for (std::size_t i = 0; i < 15; ++i)
        if (i == 8 ? mid[i] != '-' : (mid[i] < '0' || mid[i] > '9')) return false;
    *stamp = mid.substr(0, 15);
    *n = 1;
    if (mid.size() == 15) return true;
    if (mid[15] != '-' || mid.size() == 16 || mid.size() > 25) return false;
    for (std::size_t i = 16; i < mid.size(); ++i)
        if (mid[i] < '0' || mid[i] > '9') return false;
    *n = std::stoi(mid.substr(16));
    return true;
}

// A dated name beside the database for the copy of the database a restore replaces:
// "<name>-YYYYMMDD-HHMMSS<ext>", then "-2", "-3"... within the same second, always past the highest number
// there, so that a newer copy never takes the name of an older one removed meanwhile.
std::string dated(const fs::path& db) {
    const std::string stamp = rt::DateTime::now().toString();
    std::string digits;
    for (char c : stamp)
        if (c >= '0' && c <= '9') digits += c;
    digits = digits.substr(0, 8) + "-" + digits.substr(8, 6);
    fs::path dir = db.parent_path();
    if (dir.empty()) dir = ".";
    int last = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string s;
        int n = 0;
        if (datedName(e.path().filename().string(), db, &s, &n) && s == digits) last = std::max(last, n);
    }
    const std::string number = last == 0 ? std::string() : "-" + std::to_string(last + 1);
    return (dir / (db.stem().string() + "-" + digits + number + db.extension().string())).string();
}

// Runs one statement and reads its first column as text ("" when it gives none).
std::string pragmaText(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string v;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        if (const unsigned char* t = sqlite3_column_text(st, 0)) v = reinterpret_cast<const char*>(t);
    sqlite3_finalize(st);
    return v;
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
    if (std::string why = rt::notAPlainFile(path); !why.empty()) return why;
    sqlite3* h = nullptr;
    if (openFile(path.c_str(), &h, SQLITE_OPEN_READONLY) != SQLITE_OK) {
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

std::vector<std::string> keptCopiesOf(const std::string& database) {
    const fs::path db(database);
    fs::path dir = db.parent_path();
    if (dir.empty()) dir = ".";
    struct Copy {
        std::string stamp;
        int n;
        fs::path path;
    };
    std::vector<Copy> copies;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        Copy c;
        std::error_code e2;
        if (datedName(e.path().filename().string(), db, &c.stamp, &c.n) && e.is_regular_file(e2)) {
            c.path = e.path();
            copies.push_back(std::move(c));
        }
    }
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return a.stamp != b.stamp ? a.stamp > b.stamp : a.n > b.n; });
    std::vector<std::string> out;
    for (const auto& c : copies) out.push_back(c.path.string());
    return out;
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
    // A plain file or a new name in an existing folder, none of the program's own: the copy is renamed over
    // the target, which would put it in place of a device, a pipe or the program's settings.
    if (std::string why = rt::writeTargetRefusal(target); !why.empty()) {
        setError(error, why);
        return false;
    }
    // What runs killed half-way left behind, here and beside the database.
    removeAbandonedBeside(to);
    removeAbandonedBeside(databaseFileOf(tx));
    FileLock lock;
    const fs::path temp = temporaryBeside(to, &lock.fd);
    if (temp.empty()) {
        setError(error, rt::writeFailure(target, errno));
        return false;
    }
    if (!copyPages(live, temp, target, progress, error)) {
        removeQuietly(temp);
        return false;
    }
    if (!syncFile(temp)) {
        setError(error, rt::writeFailure(target, errno));
        removeQuietly(temp);
        return false;
    }
    // Judged again just before the rename: something else put in the target's place meanwhile stays.
    if (std::string why = rt::writeTargetRefusal(target); !why.empty()) {
        setError(error, why);
        removeQuietly(temp);
        return false;
    }
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        setError(error, rt::writeFailure(target, errno));
        removeQuietly(temp);
        return false;
    }
    syncFolder(to);
    return true;
}

struct RestoreSource::Impl {
    rt::sql::Transaction& tx;
    std::function<void(const char*)> step;
    fs::path db;
    fs::path temp;
    FileLock tempLock;
    std::string refusal;
    std::vector<db::BrokenInvariant> broken;

    Impl(rt::sql::Transaction& t, std::function<void(const char*)> s) : tx(t), step(std::move(s)) {}
    ~Impl() {
        if (!temp.empty()) removeQuietly(temp);
    }
    void at(const char* name) const {
        if (step) step(name);
    }
    bool refuse(const std::string& why) {
        refusal = why;
        if (!temp.empty()) removeQuietly(temp);
        temp.clear();
        tempLock.release();
        return false;
    }
    bool prepare(const std::string& source);
};

// What the chosen file holds, its log included: the file is copied with the log and journal beside it,
// SQLite applies them when the copy is opened and leaves the copy standing alone; only then is it checked.
bool RestoreSource::Impl::prepare(const std::string& source) {
    db = databaseFileOf(tx);
    if (db.empty()) return refuse("数据库没有连接");
    if (tx.inUnitOfWork()) return refuse("数据库正在保存数据,请稍后再试");
    if (rt::isDatabaseFile(source)) return refuse("所选文件就是正在使用的数据库");
    if (std::string why = rt::notAPlainFile(source); !why.empty()) return refuse(why);
    removeAbandonedBeside(db);
    temp = temporaryBeside(db, &tempLock.fd);
    if (temp.empty()) return refuse(rt::writeFailure(temporaryPrefix(db).string(), errno));
    if (std::string why = copyInto(source, tempLock.fd); !why.empty()) return refuse(why);
    for (const char* side : {"-wal", "-journal"}) {
        if (!rt::notAPlainFile(source + side).empty()) continue;
        const int fd = ::open((temp.string() + side).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return refuse(rt::writeFailure(temp.string() + side, errno));
        const std::string why = copyInto(source + side, fd);
        ::close(fd);
        if (!why.empty()) return refuse(why);
    }
    {
        sqlite3* h = nullptr;
        const bool ok = openFile(temp.c_str(), &h, SQLITE_OPEN_READWRITE) == SQLITE_OK &&
                        sqlite3_exec(h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        const int rc = ok ? SQLITE_OK : sqlite3_extended_errcode(h);
        sqlite3_close_v2(h);
        if (!ok && (rc & 0xff) == SQLITE_NOTADB) return refuse("不是数据库文件");
        if (!ok && (rc & 0xff) == SQLITE_CORRUPT) return refuse("数据库文件已损坏");
        if (!ok) return refuse("无法读取恢复文件");
    }
    sqlite3* h = nullptr;
    if (openFile(temp.c_str(), &h, SQLITE_OPEN_READONLY) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return refuse("不是数据库文件");
    }
    readMapped(h);
    std::string why = checkHandle(h, true);
    // A sound structure may still hold records that break the rules (a hand-edited balance): the caller is
    // told which before anything is replaced.
    if (why.empty()) broken = db::brokenInvariants(h);
    sqlite3_close_v2(h);
    if (!why.empty()) return refuse(why);
    at("checked");
    return true;
}

RestoreSource::RestoreSource(rt::sql::Transaction& tx, const std::string& source, std::function<void(const char*)> step)
    : impl_(std::make_unique<Impl>(tx, std::move(step))) {
    impl_->prepare(source);
}

RestoreSource::~RestoreSource() = default;

const std::string& RestoreSource::refusal() const { return impl_->refusal; }
const std::vector<db::BrokenInvariant>& RestoreSource::brokenRules() const { return impl_->broken; }

bool RestoreSource::replace(std::string* keptCopy, std::string* error) {
    Impl& r = *impl_;
    if (!r.refusal.empty()) {
        setError(error, r.refusal);
        return false;
    }
    rt::sql::Transaction& tx = r.tx;
    const fs::path& db = r.db;
    tx.disconnect();
    r.at("disconnected");
    sqlite3* live = nullptr;
    // Our own descriptor of the database file, for the kernel's copy of it. Closing any descriptor of a file
    // drops every lock the process holds on it, SQLite's exclusive lock included: this one is closed only
    // once `live` is closed, and before the program's connection takes its own lock again.
    FileLock dbFile;
    // And of its write-ahead log, to send the log's pages on to the disk early (closed with the other).
    FileLock log;
    std::string kept;
    auto giveBack = [&](bool replaced) {
        if (live) sqlite3_close_v2(live);
        live = nullptr;
        dbFile.release();
        log.release();
        if (!replaced && !kept.empty()) removeQuietly(kept);
        if (tx.connect() != 0) {
            setError(error, (replaced ? "但无法重新连接数据库: " : "无法连接数据库: ") + tx.SQLErrText);
            return replaced;
        }
        return replaced;
    };
    auto fail = [&](const std::string& why) {
        setError(error, why);
        return giveBack(false);
    };
    if (const int rc = openFile(db.c_str(), &live, SQLITE_OPEN_READWRITE); rc != SQLITE_OK)
        return fail("无法打开数据库：" + sqliteFailureWords(live, rc));
    sqlite3_busy_timeout(live, kLockWaitMs);
    // SQLite's exclusive lock on the database, taken before the first read and kept until this connection
    // closes: every other connection keeps a shared lock on the file while it is open, so this fails while
    // one is; and a connection opened from now on waits for the lock before it reads a page. Its write-ahead
    // log index stays in this connection's memory, so nothing of the shared memory file is relied on.
    if (sqlite3_exec(live, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return fail("数据库正被其他程序使用,请关闭其他程序后再恢复");
    if (pragmaText(live, "PRAGMA journal_mode=WAL") != "wal")
        return fail("无法打开数据库：" + sqliteFailureWords(live, sqlite3_errcode(live)));

    // The database as it is now, under the same lock: its log merged into the file, which the kernel then
    // copies into a dated copy beside it, made under a temporary name. The copy runs beside the page writing
    // below (those pages go to the log, the file itself stays as it is until the log is merged at the end)
    // and is renamed into place, whole and on the disk, before the new pages are committed.
    {
        int rc = SQLITE_OK;
        if (pragmaNumber(live, "PRAGMA wal_checkpoint(TRUNCATE)", &rc) != 0 || rc != SQLITE_OK)
            return fail("无法保留原数据库：" + sqliteFailureWords(live, rc));
    }
    log.fd = ::open((db.string() + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    FileLock keptLock;
    const fs::path keptTemp = temporaryBeside(db, &keptLock.fd);
    if (keptTemp.empty()) return fail("无法保留原数据库：" + rt::systemErrorWords(errno));
    dbFile.fd = ::open(db.c_str(), O_RDONLY | O_CLOEXEC);
    if (dbFile.fd < 0) {
        const std::string why = rt::systemErrorWords(errno);
        removeQuietly(keptTemp);
        return fail("无法保留原数据库：" + why);
    }
    std::string keptWhy;
    std::thread keeping([&keptWhy, in = dbFile.fd, out = keptLock.fd] {
        keptWhy = copyData(in, out, "原数据库");
        // The copy stands on its own as a file of the rollback journal (header bytes 18 and 19: the file
        // format's write and read versions, 1 for it), as a backup does: no write-ahead log expected beside it.
        static constexpr unsigned char kRollbackJournal[2] = {1, 1};
        if (keptWhy.empty() && ::pwrite(out, kRollbackJournal, 2, 18) != 2)
            keptWhy = "无法写入磁盘：" + rt::systemErrorWords(errno);
        if (keptWhy.empty() && ::fsync(out) != 0) keptWhy = "无法写入磁盘：" + rt::systemErrorWords(errno);
    });
    // Once the copy is whole and on the disk: its dated name. "" when it is in place, else why not.
    auto keepCopy = [&]() -> std::string {
        if (keeping.joinable()) keeping.join();
        std::error_code ec;
        const std::string name = dated(db);
        if (keptWhy.empty()) fs::rename(keptTemp, name, ec);
        if (!keptWhy.empty() || ec) {
            removeQuietly(keptTemp);
            return "无法保留原数据库：" + (ec ? rt::systemErrorWords(ec.value()) : keptWhy);
        }
        kept = name;
        syncFolder(db);
        r.at("kept");
        return {};
    };
    // Every way out below waits for the copy first: it reads the database file under this lock.
    auto failWriting = [&](const std::string& why) {
        if (keeping.joinable()) keeping.join();
        removeQuietly(keptTemp);
        return fail(why);
    };

    // The write-ahead log takes whole pages of one page size: a copy of another size is rebuilt in the
    // database's first (it is this run's own file).
    {
        sqlite3* copy = nullptr;
        std::string why;
        if (openFile(r.temp.c_str(), &copy, SQLITE_OPEN_READWRITE) != SQLITE_OK) why = "无法读取恢复文件";
        const std::string size = pragmaText(live, "PRAGMA page_size");
        if (why.empty() && pragmaText(copy, "PRAGMA page_size") != size &&
            sqlite3_exec(copy, ("PRAGMA page_size=" + size + "; VACUUM").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            why = "无法读取恢复文件：" + sqliteFailureWords(copy, sqlite3_errcode(copy));
        sqlite3_close_v2(copy);
        if (!why.empty()) return failWriting(why);
    }
    // The checked copy's pages into the database, in one transaction of the database's own connection:
    // until it commits, every reader (and a run killed half-way) sees the database as it was. The last
    // step, which commits, waits for the kept copy; without it the transaction is rolled back. The
    // connection keeps SQLite's own small page cache: each page is written once, and a large cache is only
    // allocated and filled for nothing (slower, measured).
    sqlite3* from = nullptr;
    if (openFile(r.temp.c_str(), &from, SQLITE_OPEN_READONLY) != SQLITE_OK) {
        sqlite3_close_v2(from);
        return failWriting("无法读取恢复文件");
    }
    readMapped(from);
    sqlite3_backup* b = sqlite3_backup_init(live, "main", from, "main");
    int rc = b ? SQLITE_OK : sqlite3_errcode(live);
    std::string why;
    // A first step of no pages opens the transaction and counts the pages.
    for (int pages = 0; b && rc == SQLITE_OK; pages = kPagesPerStep) {
        if (pages > 0 && sqlite3_backup_remaining(b) <= pages) {
            if (why = keepCopy(); !why.empty()) break;
        }
        rc = sqlite3_backup_step(b, pages);
        // The log's pages start on their way to the disk while the next are copied: its flush at the
        // commit then finds little left to write.
        if (log.fd >= 0) ::sync_file_range(log.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        if (rc == SQLITE_OK && pages > 0) r.at("writing");
    }
    if (why.empty() && rc != SQLITE_DONE) why = "无法写入数据库：" + sqliteFailureWords(live, rc);
    if (b) sqlite3_backup_finish(b);
    sqlite3_close_v2(from);
    if (!why.empty()) return failWriting(why);
    r.at("replaced");
    // Closing merges the log into the database file and removes it, still under the lock. Meanwhile the
    // merged pages are sent on to the disk as they come, so the flush that ends the merge is short.
    {
        std::atomic<bool> merging{true};
        std::thread ahead([&merging, fd = dbFile.fd] {
            while (merging) {
                ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        sqlite3_close_v2(live);
        merging = false;
        ahead.join();
    }
    live = nullptr;
    dbFile.release();
    log.release();
    if (keptCopy) *keptCopy = kept;
    // Only the newest dated copies stay.
    const auto copies = keptCopiesOf(db.string());
    for (std::size_t i = kKeptCopies; i < copies.size(); ++i) removeQuietly(copies[i]);
    return giveBack(true);
}

bool restoreDatabase(rt::sql::Transaction& tx, const std::string& source, std::string* keptCopy, std::string* error,
                     const std::function<void(const char*)>& step,
                     const std::function<bool(const std::vector<db::BrokenInvariant>&)>& acceptBroken) {
    RestoreSource copy(tx, source, step);
    if (!copy.refusal().empty()) {
        setError(error, copy.refusal());
        return false;
    }
    if (!copy.brokenRules().empty() && acceptBroken && !acceptBroken(copy.brokenRules())) {
        setError(error, "");
        return false;
    }
    return copy.replace(keptCopy, error);
}

}  // namespace sysadmin
