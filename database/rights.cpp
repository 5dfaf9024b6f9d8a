#include "database/database.h"

#include "runtime/sql/transaction.h"

namespace db {

namespace {

long insertRight(rt::sql::Transaction& tx, const std::string& userId, const MenuItemRef& item,
                 const std::string& abled = "1") {
    return tx.execute("INSERT INTO user_right (u_id, menu_name, item_name, item_text, abled) "
                      "VALUES (?, 'm_main', ?, ?, ?)",
                      {rt::Value(userId), rt::Value(item.itemName), rt::Value(item.itemText), rt::Value(abled)});
}

}  // namespace

long grantAllRights(rt::sql::Transaction& tx, const std::string& userId, const std::vector<MenuItemRef>& items) {
    // The user's rows are replaced as a whole, as the rights window does.
    if (tx.execute("DELETE FROM user_right WHERE u_id = ?", {rt::Value(userId)}) == -1) return -1;
    for (const auto& item : items)
        if (insertRight(tx, userId, item) != 0) return -1;
    tx.SQLCode = 0;
    return 0;
}

long completeAdminRights(rt::sql::Transaction& tx, const std::vector<RightRow>& rows) {
    const std::string admin = "admin";
    for (const auto& row : rows) {
        rt::Value have(0);
        if (tx.selectInto("SELECT count(*) FROM user_right WHERE u_id = ? AND menu_name = 'm_main' AND item_name = ?",
                          {&have}, {rt::Value(admin), rt::Value(row.item.itemName)}) == -1)
            return -1;
        if (have.toLong() > 0) continue;
        if (insertRight(tx, admin, row.item, row.abled) != 0) return -1;
    }
    tx.SQLCode = 0;
    return 0;
}

long replaceUserRights(rt::sql::Transaction& tx, const std::string& userId, const std::vector<RightRow>& rows) {
    if (tx.execute("DELETE FROM user_right WHERE u_id = ?", {rt::Value(userId)}) == -1) return -1;
    for (const auto& row : rows)
        if (insertRight(tx, userId, row.item, row.abled) != 0) return -1;
    tx.SQLCode = 0;
    return 0;
}

}  // namespace db
