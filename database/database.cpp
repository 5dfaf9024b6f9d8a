#include "database/database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "runtime/sql/password.h"
#include "runtime/sql/quoted_texts.h"
#include "runtime/sys/files.h"
#include "runtime/sys/ini.h"

namespace dbtext {
extern const std::string_view schema_sql;
extern const std::string_view seed_sql;
extern const std::string_view demo_sql;
}  // namespace dbtext

namespace db {

std::string_view schemaSql() { return dbtext::schema_sql; }
std::string_view seedSql() { return dbtext::seed_sql; }
std::string_view demoSql() { return dbtext::demo_sql; }

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Closes the connection and removes the half-made file, so a failed creation leaves nothing behind.
void discard(sqlite3* h, const std::string& path) {
    if (h) sqlite3_close_v2(h);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path + "-journal", ec);
}

}  // namespace

std::string adminPasswordSetting(const std::filesystem::path& programDir) {
    return rt::profileString((programDir / kInstallIni).string(), kInstallSection, kAdminPasswordKey,
                             kDefaultAdminPassword);
}

bool applyScripts(sqlite3* handle, bool withSeed, bool withDemo, std::string* error) {
    if (!handle) {
        setError(error, "no database connection");
        return false;
    }
    struct Script {
        const char* name;
        std::string_view text;
        bool run;
    };
    const Script scripts[] = {{"schema.sql", schemaSql(), true},
                              {"seed.sql", seedSql(), withSeed || withDemo},
                              {"demo.sql", demoSql(), withDemo}};
    for (const auto& s : scripts) {
        if (!s.run) continue;
        std::string text(s.text);  // sqlite3_exec needs a terminated text
        char* msg = nullptr;
        if (sqlite3_exec(handle, text.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            setError(error, std::string(s.name) + ": " + (msg ? msg : sqlite3_errmsg(handle)));
            sqlite3_free(msg);
            return false;
        }
    }
    return true;
}

bool createDatabase(const std::string& path, bool withDemo, std::string* error) {
    if (path.empty()) {
        setError(error, "no database path given");
        return false;
    }
    std::filesystem::path file(path);
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";

    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        setError(error, path + " already exists; it is not overwritten");
        return false;
    }
    const std::string adminPassword = adminPasswordSetting(dir);

    // The database is built under a name of its own in the same folder and only a finished, closed file
    // takes the real name: a creation cut short (a kill, a full disk) never leaves a half-made database
    // under the name the program opens.
    std::string temp = rt::temporaryNameBeside((dir / file.filename()).string(), ".new-XXXXXX");
    const std::string name = rt::fileNameOf(temp);
    // What a creation cut short left behind (the process killed while it built the database).
    rt::removeAbandonedFiles(dir.string(), name.substr(0, name.size() - 6));
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        setError(error, "cannot create " + path + ": " + std::strerror(errno));
        return false;
    }
    // Member data and password hashes: readable and writable by the owner only, as install.ini is.
    ::fchmod(fd, 0600);
    // Held until the creation ends, so that the next creation tells this file from one left by a kill. The
    // lock (flock) is not SQLite's kind, and this handle closes only once SQLite has closed the file: closing
    // a handle earlier would drop SQLite's own locks on it.
    ::flock(fd, LOCK_EX);
    struct CreatorLock {
        int fd;
        ~CreatorLock() { ::close(fd); }
    } creatorLock{fd};

    sqlite3* h = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        setError(error, "cannot open " + temp + ": " + (h ? sqlite3_errmsg(h) : "out of memory"));
        discard(h, temp);
        return false;
    }
    rt::sql::refuseQuotedTexts(h);
    auto fail = [&](const std::string& what) {
        setError(error, what);
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        discard(h, temp);
        return false;
    };
    if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(std::string("cannot begin: ") + sqlite3_errmsg(h));
    std::string scriptError;
    if (!applyScripts(h, true, withDemo, &scriptError)) return fail(scriptError);

    std::string hash = rt::hashPassword(adminPassword);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "UPDATE app_user SET u_password = ? WHERE u_id = 'admin'", -1, &st, nullptr) !=
        SQLITE_OK)
        return fail(std::string("cannot set the admin password: ") + sqlite3_errmsg(h));
    sqlite3_bind_text(st, 1, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE || sqlite3_changes(h) != 1)
        return fail(std::string("cannot set the admin password: ") + sqlite3_errmsg(h));

    if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(std::string("cannot commit: ") + sqlite3_errmsg(h));
    if (sqlite3_close_v2(h) != SQLITE_OK) {
        setError(error, "cannot close " + temp);
        discard(nullptr, temp);
        return false;
    }
    // The finished file on disk before it takes the name; link refuses a name that appeared meanwhile, so
    // nothing is ever overwritten.
    fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced || ::link(temp.c_str(), path.c_str()) != 0) {
        const int why = errno;
        discard(nullptr, temp);
        if (why == EEXIST)
            setError(error, path + " already exists; it is not overwritten");
        else
            setError(error, "cannot create " + path + ": " + std::strerror(why));
        return false;
    }
    ::unlink(temp.c_str());
    fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    // The account exists: the plain password leaves the settings file. A file that cannot be rewritten
    // fails the creation, so a plain password is never left next to a database that uses it.
    const std::string ini = (dir / kInstallIni).string();
    if (rt::removeProfileKey(ini, kInstallSection, kAdminPasswordKey) != 1) {
        const std::string why = rt::profileError();
        discard(nullptr, path);
        setError(error, "cannot remove the admin password from " + ini + ": " + why);
        return false;
    }
    return true;
}

}  // namespace db
