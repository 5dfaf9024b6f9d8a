/*
 * Fills the shared transaction's settings, connects it and opens the next window. Mode 1 uses the
 * "dine" data source and makes a second attempt after writing its registry entries; any other mode
 * reads the settings from the given INI file and tries once. A failure that remains ends in
 * fail(), so the follow-up window opens only on a live connection.
 */
#include "corefun/f_connect.h"

#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/files.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/registry.h"

namespace corefun {

namespace {

constexpr const char* kInstallIni = "install.ini";
constexpr const char* kInstallSection = "install";
constexpr const char* kDriverName = "Adaptive Server Anywhere 8.0";

// A connect-string value from the settings: braced when it holds a separator, and every single quote
// doubled because the connect string itself sits in single quotes.
std::string connectValue(const std::string& v) {
    // Braces go on before the quotes are doubled: a;b'c becomes {a;b'c} and then {a;b''c}.
    std::string s = v.find_first_of(";{}") != std::string::npos ? "{" + v + "}" : v;
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

// Both the call's result and the SQLCode left in the transaction must be 0.
bool connected(rt::sql::Transaction& tx) { return tx.connect() == 0 && tx.SQLCode == 0; }

void registerDine() {
    // Driver, engine and database paths are built from the current directory, so it must be the
    // program's folder when this runs.
    std::string dir = rt::getCurrentDirectory();
    const std::string dsnKey = "HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\dine\\";
    // One durable write for all; results are not checked: the second connect decides.
    rt::Registry::Batch batch(rt::registry());
    batch.set(dsnKey, "Autostop", rt::RegValue::str("yes"));
    batch.set(dsnKey, "Autostart", rt::RegValue::str("yes"));
    batch.set(dsnKey, "Driver", rt::RegValue::str(dir + "\\dbodbc8.dll"));
    batch.set(dsnKey, "DatabaseFile", rt::RegValue::str(dir + "\\dine.db"));
    batch.set(dsnKey, "Integrated", rt::RegValue::str("No"));
    // Only the user id goes into the registry; the password travels in the connect string alone.
    batch.set(dsnKey, "UID",
              rt::RegValue::str(rt::profileString(kInstallIni, kInstallSection, kDineUserKey, "")));
    batch.set(dsnKey, "Start", rt::RegValue::str(dir + "\\dbeng8.exe -Q"));
    batch.set("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources\\", "dine",
              rt::RegValue::str(kDriverName));
    const std::string driverKey = std::string("HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\") + kDriverName + "\\";
    batch.set(driverKey, "Driver", rt::RegValue::str(dir + "\\dbodbc8.dll"));
    batch.set(driverKey, "Setup", rt::RegValue::str(dir + "\\dbodbc8.dll"));
    batch.set("HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\odbc drivers\\", kDriverName,
              rt::RegValue::str("Installed"));
    batch.commit();
}

// Does not return, which is why f_connect can dereference SQLCA right after its null test.
[[noreturn]] void fail() {
    rt::messageBox("提示", "数据库连接失败");
    rt::halt();
}

}  // namespace

void f_connect(std::string_view iniFile, std::optional<long long> mode, std::string_view followUp) {
    Globals& g = globals();
    g.gstr_connect.ini_file = std::string(iniFile);
    if (!g.SQLCA) fail();
    rt::sql::Transaction& tx = *g.SQLCA;
    if (mode && *mode == 1) {
        std::string uid = rt::profileString(kInstallIni, kInstallSection, kDineUserKey, "");
        std::string pwd = rt::profileString(kInstallIni, kInstallSection, kDinePasswordKey, "");
        tx.DBMS = "ODBC";
        tx.AutoCommit = false;
        tx.DBParm = "Connectstring='DSN=dine;UID=" + connectValue(uid) + ";PWD=" + connectValue(pwd) + "'";
        // The first attempt comes before any registry write, so a data source that already works
        // is left untouched. The second attempt reuses the settings made above.
        if (!connected(tx)) {
            registerDine();
            if (!connected(tx)) fail();
        }
    } else {
        const std::string file(iniFile);
        tx.DBMS = rt::profileString(file, "DATA", "DBMS", "");
        tx.Database = rt::profileString(file, "DATA", "DATABASE", "");
        tx.ServerName = rt::profileString(file, "DATA", "SERVERNAME", "");
        // Kept in the globals besides the transaction's own Database; mode 1 leaves this field as
        // it was.
        g.gstr_connect.database = rt::profileString(file, "DATA", "DATABASE", "");
        tx.LogId = rt::profileString(file, "DATA", "LOGID", "");
        tx.DBParm = rt::profileString(file, "DATA", "DBPARM", "");
        tx.UserId = rt::profileString(file, "DATA", "USERID", "");
        tx.LogPass = rt::profileString(file, "DATA", "LOGPASS", "");
        tx.DBPass = rt::profileString(file, "DATA", "DBPASS", "");
        tx.AutoCommit = false;
        if (!connected(tx)) fail();
    }
    rt::open(followUp);
}

}  // namespace corefun
