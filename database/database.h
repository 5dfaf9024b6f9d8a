// Creating the restaurant database: the schema, the built-in rows, optionally the demo data set, and the
// installation's admin password.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace rt::sql {
class Transaction;
}

namespace db {

// The scripts compiled into the library.
std::string_view schemaSql();
std::string_view seedSql();
std::string_view demoSql();

// The file's identity that schema.sql writes: PRAGMA application_id and PRAGMA user_version.
inline constexpr int kApplicationId = 1296321329;  // "MDK1"
inline constexpr int kSchemaVersion = 1;

// The installation settings file, next to the database: "install.ini", section [install].
inline constexpr const char* kInstallIni = "install.ini";
inline constexpr const char* kInstallSection = "install";
inline constexpr const char* kAdminPasswordKey = "admin_password";
inline constexpr const char* kDefaultAdminPassword = "admin";

// The admin password for a new database in `programDir`: [install] admin_password of install.ini, else the
// default "admin" (the README documents it). Nothing is written: the plain value never goes into the file.
std::string adminPasswordSetting(const std::filesystem::path& programDir);

// Runs the schema and, as asked, the built-in rows and the demo data (which needs the built-in rows and
// brings them along) on an open connection, inside the caller's transaction (the scripts themselves
// open none). Test fixtures build their databases with it.
bool applyScripts(sqlite3* handle, bool withSeed, bool withDemo, std::string* error);

// Creates a new database file at `path`: schema, built-in rows, the demo data when asked, and the
// "admin" password from the installation setting of the database's folder (hashed), all in one
// transaction. The plain setting is then removed from install.ini, so the password stays only in its
// hashed form. Refuses a path that already exists; on any failure nothing is left behind (the setting
// stays for the next try). The file is built under a temporary name in the same folder and takes its name
// only when complete, so a creation cut short leaves no half-made database under `path`.
bool createDatabase(const std::string& path, bool withDemo, std::string* error);

// One main-menu item as the rights rows name it: the item's object name and its caption.
struct MenuItemRef {
    std::string itemName;
    std::string itemText;
};

// Grants `userId` every item of the main menu "m_main": replaces the user's user_right rows with one
// row per item, abled "1". Runs on the caller's transaction and does not commit. The frame's menu
// builder supplies the items (every node, drop-down titles and separators included), since the
// frame enables exactly the captions that have a granted row. Returns the SQL code (0 success, -1 error).
long grantAllRights(rt::sql::Transaction& tx, const std::string& userId, const std::vector<MenuItemRef>& items);



// One rights row of a user: the main-menu item and whether it is granted ("1") or not ("0").
struct RightRow {
    MenuItemRef item;
    std::string abled;
};

// Replaces `userId`'s user_right rows with `rows`, in order (the rights window's save). Runs on the
// caller's transaction and does not commit. Returns the SQL code (0 success, -1 error).
long replaceUserRights(rt::sql::Transaction& tx, const std::string& userId, const std::vector<RightRow>& rows);

// "admin" holds every right: adds each of `rows` (built by the rights window's own row builder over the
// frame's menu) whose item "admin" has no row of yet, matched by the item's object name; existing rows
// stay as they are. The database is created before the menu exists, so the program calls this at
// start-up, before the login; a new database then gets its admin rows and a menu that gained items grants
// them to "admin" too. Runs on the caller's transaction and does not commit. Returns the SQL code (0
// success, -1 error).
long completeAdminRights(rt::sql::Transaction& tx, const std::vector<RightRow>& rows);

}  // namespace db
