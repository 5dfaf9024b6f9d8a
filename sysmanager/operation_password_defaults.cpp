#include "sysmanager/operation_password_defaults.h"

#include <filesystem>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/ini.h"

namespace sysmanager {

std::string defaultOperationPassword(const std::string& column) {
    std::filesystem::path folder;
    if (rt::sql::Transaction* tx = corefun::SQLCA()) folder = std::filesystem::path(tx->Database).parent_path();
    const std::string file = (folder / db::kInstallIni).string();
    const bool first = column == "挂帐密码" || column == "退单密码";
    return rt::profileString(file, db::kInstallSection, first ? kOperationDefaultKey1 : kOperationDefaultKey2, "");
}

}  // namespace sysmanager
