// The application object "toolbar": it owns the shared transaction, prepares the workstation (registry
// entries of the data source), connects to the restaurant database and opens the login.
//
// The program starts it so:
//   toolbar::registerClasses();                               // the library's class table
//   auto app = rt::createObject<rt::Application>("toolbar");  // becomes the current application
//   ... install renderer, UI driver and event loop ...
//   app->deliver([&] { app->triggerEvent("open"); });
//   ... run the event loop until app->ended() ...
//   app->destroy();
// A failed start shows its message and ends the application (ended() is true after "open").
#pragma once

#include <memory>
#include <string>

#include "runtime/core/application.h"

namespace rt::sql {
class Transaction;
}

namespace toolbar {

class app_toolbar : public rt::Application {
public:
    app_toolbar();
    ~app_toolbar() override;

    rt::sql::Transaction& transaction() { return *sqlca_; }

    // The start-up sequence (the open event): true when the login window is open.
    bool startUp();

private:
    void releaseGlobals();
    std::unique_ptr<rt::sql::Transaction> sqlca_;
};

// Installation settings of the database account, in the program directory's install.ini [install].
inline constexpr const char* kDatabaseUserKey = "database_user_id";
inline constexpr const char* kDatabasePasswordKey = "database_password";

// The ten registry entries and their failure messages, in the order of writing.
inline constexpr const char* kOdbcDriverName = "Adaptive Server Anywhere 8.0";
inline constexpr const char* kDataSource = "mealdesk";
inline constexpr const char* kNoDriver = "系统中没有安装SQL Anywhere的驱动程序，系统将终止运行！";
inline constexpr const char* kConnectFailed = "数据库连接失败！\r\n请配置数据库连接\n";
inline constexpr const char* kAdminRightsFailed = "管理员权限更新失败,错误原因:";

// The DBParm text of the shared transaction for a database file and account.
std::string connectParameter(const std::string& databaseFile, const std::string& userId, const std::string& password);

}  // namespace toolbar
