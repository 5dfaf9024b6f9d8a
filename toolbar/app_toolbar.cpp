#include "toolbar/app_toolbar.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "database/database.h"
#include "error/f_error_trap.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/files.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/registry.h"
#include "toolbar/app_services.h"
#include "toolbar/m_main.h"
#include "toolbar/operator_rights.h"
#include "runtime/sql/unit_of_work.h"

namespace toolbar {

namespace {

constexpr const char* kStop = "错误";

void fatal(const char* text) { rt::messageBox(kStop, text, rt::Icon::StopSign, rt::Buttons::OK, 1); }

// A connect-string value: braces when it holds a character the string uses itself.
std::string connectValue(const std::string& v) {
    if (v.find_first_of(";{}") == std::string::npos && (v.empty() || v.front() != ' ')) return v;
    return "{" + v + "}";
}

// Every node of the frame's menu, for the administrator's rights rows.
// Admin's rows as the rights window would save them with every node ticked.
std::vector<db::RightRow> adminRightRows() {
    auto menu = rt::createObject<rt::Menu>("m_main");
    std::vector<db::RightRow> rows = menuRightRows(*menu, [](const MenuNode&) { return true; });
    menu->destroy();
    return rows;
}

}  // namespace

std::string connectParameter(const std::string& databaseFile, const std::string& userId, const std::string& password) {
    std::string cs = "dsn=mealdesk;databasename=mealdesk;databasefile=" + connectValue(databaseFile) +
                     ";uid=" + connectValue(userId) + ";pwd=" + connectValue(password);
    std::string quoted;
    for (char c : cs) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return "connectstring='" + quoted + "'";
}

app_toolbar::app_toolbar() {
    declareClass("toolbar");
    setName("toolbar");
    sqlca_ = std::make_unique<rt::sql::Transaction>();
    corefun::setSQLCA(sqlca_.get());
    corefun::globals().gs_skin.clear();
    // From here on a run-time error that no script reports reaches the error report window (with the
    // shared transaction), as a menu item whose window no library provides does.
    error_lib::install();
    // A window a menu right governs opens only for an operator with that right, whoever opens it.
    setOpenGuard([](std::string_view cls) { return operatorMayOpen(cls); });
    on("open", [this](rt::EventArgs&) {
        if (!startUp()) rt::halt();
        return 0L;
    });
    on("destructor", [this](rt::EventArgs&) {
        releaseGlobals();
        return 0L;
    });
}

app_toolbar::~app_toolbar() { releaseGlobals(); }

void app_toolbar::releaseGlobals() {
    if (!sqlca_) return;
    if (sqlca_->isConnected()) sqlca_->disconnect();
    if (corefun::SQLCA() == sqlca_.get()) corefun::setSQLCA(nullptr);
}

bool app_toolbar::startUp() {
    corefun::Globals& g = corefun::globals();
    g.gs_skin = rt::profileString("content.ini", "General", "skin", "");

    // Paths are built from the directory the program was started in.
    const std::string dir = rt::getCurrentDirectory();
    const std::string driverFile = dir + "/win32/dbodbc8.dll";
    const std::string engineFile = dir + "/win32/dbeng8.EXE";
    // The database library is linked into the program, so no driver or engine file is looked for. A missing
    // database file is a failed connection like any other (the connect never creates one), told with the
    // database's own text below.

    const std::string registryFile = dir + "/registry.dat";
    if (rt::registry().path() != registryFile) rt::setRegistryFile(registryFile);
    // The ten values go to the store in one durable write. A refused value stores those before it and shows
    // its own message; a store that cannot be written shows the message of the first value it held.
    rt::Registry::Batch batch(rt::registry());
    const char* firstStored = nullptr;
    auto set = [&](const char* message, const char* key, const char* name, const std::string& value) {
        const std::size_t before = batch.pending();
        if (batch.set(key, name, rt::RegValue::str(value)) != 1) return false;
        if (!firstStored && batch.pending() > before) firstStored = message;
        return true;
    };
    auto refused = [&](const char* message) {
        batch.commit();
        fatal(message);
        return false;
    };
    const char* kDrivers = "应用程序无法设置ODBC DRIVERS，系统将终止运行！";
    if (!set(kDrivers, "HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\ODBCDRIVER", kOdbcDriverName, "Installed"))
        return refused(kDrivers);
    const char* kDriverInfo = "应用程序无法设置ODBCINST.INI，系统将终止运行！";
    const char* driverKey = "HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\Adaptive Server Anywhere 8.0";
    bool ok2 = set(kDriverInfo, driverKey, "Driver", driverFile);
    bool ok3 = set(kDriverInfo, driverKey, "Setup", driverFile);
    if (!ok2 || !ok3) return refused(kDriverInfo);
    const char* kSource = "应用程序无法设置ODBC DATA SOURCE名称，系统将终止运行！";
    if (!set(kSource, "HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources", kDataSource, kOdbcDriverName))
        return refused(kSource);
    const std::string dir2 = rt::getCurrentDirectory();
    const char* kPath = "应用程序无法获取安装路径名，系统将终止运行！";
    if (!set(kPath, "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\mealdesk", "Path", dir2))
        return refused(kPath);
    const std::string databaseFile2 = dir2 + "/mealdesk.db";
    const std::string startLine = engineFile + " -Q -c 8m";
    const char* dsnKey = "HKEY_current_user\\software\\odbc\\odbc.ini\\mealdesk";
    const char* kDetails = "应用程序无法设置ODBC.INI细节，系统将终止运行！";
    bool all = true;
    all = set(kDetails, dsnKey, "driver", driverFile) && all;
    all = set(kDetails, dsnKey, "start", startLine) && all;
    all = set(kDetails, dsnKey, "autostop", "yes") && all;
    all = set(kDetails, dsnKey, "DataBaseFile", databaseFile2) && all;
    all = set(kDetails, dsnKey, "DataBaseName", "mealdesk") && all;
    if (!all) return refused(kDetails);
    if (batch.commit() != 1) {
        fatal(firstStored ? firstStored : kDrivers);
        return false;
    }

    // The database account is an installation setting.
    const std::string installIni = dir2 + "/" + db::kInstallIni;
    const std::string userId = rt::profileString(installIni, db::kInstallSection, kDatabaseUserKey, "");
    const std::string password = rt::profileString(installIni, db::kInstallSection, kDatabasePasswordKey, "");
    rt::sql::Transaction& tx = *sqlca_;
    tx.DBMS = "odbc";
    tx.Database = "mealdesk";
    tx.DBParm = connectParameter(databaseFile2, userId, password);
    tx.connect();
    if (tx.SQLCode != 0) {
        rt::messageBox("系统错误！", std::string(kConnectFailed) + tx.SQLErrText, rt::Icon::Information,
                       rt::Buttons::OK, 1);
        return false;
    }

    // The administrator holds a right on every node of the frame's menu, whatever the menu gained since
    // the database was made. When the rows cannot be written (another program holding the database, say) the
    // start says so and goes on to the login: the rows already held stay, and the next start completes them.
    {
        rt::sql::UnitOfWork unit(tx);
        if (!unit.ok() || db::completeAdminRights(tx, adminRightRows()) != 0 || unit.commit() != 0)
            corefun::failUnit(unit, "错误", kAdminRightsFailed);
    }

    rt::open("w_login");
    return rt::app().findWindow("w_login") != nullptr;
}

}  // namespace toolbar
