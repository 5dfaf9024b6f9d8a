/*
 * Reads a default operation password from the install ini and names the place it comes from; both
 * go through keyOf, so the message and the lookup cannot name different keys.
 */
#include "sysmanager/operation_password_defaults.h"

#include <filesystem>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/ini.h"

namespace sysmanager {

namespace {

std::string installIni() {
    std::filesystem::path folder;
    // Without a transaction the folder stays empty and the ini name is relative.
    if (rt::sql::Transaction* tx = corefun::SQLCA()) folder = std::filesystem::path(tx->Database).parent_path();
    return (folder / db::kInstallIni).string();
}

// Every column other than these two gets the second key, an unknown one included.
const char* keyOf(const std::string& column) {
    const bool first = column == "挂帐密码" || column == "退单密码";
    return first ? kOperationDefaultKey1 : kOperationDefaultKey2;
}

}  // namespace

std::string defaultOperationPassword(const std::string& column) {
    return rt::profileString(installIni(), db::kInstallSection, keyOf(column), "");
}

std::string defaultOperationPasswordPlace(const std::string& column) {
    return std::string(db::kInstallIni) + " [" + db::kInstallSection + "] " + keyOf(column);
}

}  // namespace sysmanager
