#include "database/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "runtime/sql/password.h"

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

std::string trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x < 128 && y < 128) {
            if (std::tolower(x) != std::tolower(y)) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

// Where a key of a section sits in an INI text: the line index of the section header (-1 when the
// section is missing), the line of the key (-1 when missing) and the key's value.
struct IniLookup {
    int sectionLine = -1;
    int keyLine = -1;
    std::string value;
};

IniLookup findIniKey(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
    IniLookup r;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string t = trim(lines[i]);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[') {
            auto close = t.find(']');
            std::string name = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            inSection = equalsNoCase(name, section);
            if (inSection && r.sectionLine < 0) r.sectionLine = static_cast<int>(i);
            continue;
        }
        if (!inSection) continue;
        auto eq = t.find('=');
        if (eq == std::string::npos) continue;
        if (equalsNoCase(trim(t.substr(0, eq)), key) && r.keyLine < 0) {
            r.keyLine = static_cast<int>(i);
            r.value = trim(t.substr(eq + 1));
        }
    }
    return r;
}

// Closes the connection and removes the half-made file, so a failed creation leaves nothing behind.
void discard(sqlite3* h, const std::string& path) {
    if (h) sqlite3_close_v2(h);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path + "-journal", ec);
}

}  // namespace

bool installAdminPassword(const std::filesystem::path& programDir, std::string* password, std::string* error) {
    const std::filesystem::path file = programDir / kInstallIni;
    std::vector<std::string> lines;
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (exists) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            setError(error, "cannot read " + file.string());
            return false;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    IniLookup found = findIniKey(lines, kInstallSection, kAdminPasswordKey);
    if (found.keyLine >= 0) {
        if (password) *password = found.value;
        return true;
    }
    // Write the default so the installation's password is visible and can be changed before creation.
    const std::string keyLine = std::string(kAdminPasswordKey) + "=" + kDefaultAdminPassword;
    if (found.sectionLine >= 0) {
        lines.insert(lines.begin() + found.sectionLine + 1, keyLine);
    } else {
        if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back(std::string("[") + kInstallSection + "]");
        lines.push_back(keyLine);
    }
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            setError(error, "cannot write " + file.string());
            return false;
        }
        for (const auto& l : lines) out << l << "\n";
        out.flush();
        if (!out) {
            setError(error, "cannot write " + file.string());
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        setError(error, "cannot write " + file.string() + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    if (password) *password = kDefaultAdminPassword;
    return true;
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
    std::string adminPassword;
    if (!installAdminPassword(dir, &adminPassword, error)) return false;

    // O_EXCL claims the path atomically: a file that appears meanwhile is never overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            setError(error, path + " already exists; it is not overwritten");
        else
            setError(error, "cannot create " + path + ": " + std::strerror(errno));
        return false;
    }
    ::close(fd);

    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        setError(error, "cannot open " + path + ": " + (h ? sqlite3_errmsg(h) : "out of memory"));
        discard(h, path);
        return false;
    }
    auto fail = [&](const std::string& what) {
        setError(error, what);
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        discard(h, path);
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
        setError(error, "cannot close " + path);
        return false;
    }
    return true;
}

}  // namespace db
