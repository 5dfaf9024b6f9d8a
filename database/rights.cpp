/*
 * Writes the user_right rows that tie a user to items of the menu 'm_main'. Two functions replace
 * a user's rows as a whole, the third only adds what the administrator lacks, and they share one
 * insert helper. They stop at the first failure with -1 and neither commit nor roll back, so that
 * is left to the caller.
 */
#include "database/database.h"

#include <set>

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
    // Clears what the last statement left, so an empty `items` does not end with the delete's
    // code.
    tx.SQLCode = 0;
    return 0;
}

long completeAdminRights(rt::sql::Transaction& tx, const std::vector<RightRow>& rows) {
    // Runs at every start: one read of the nodes the administrator holds, then an insert for each missing.
    const std::string admin = "admin";
    std::set<std::string> held;
    {
        // The block ends the cursor's life before the inserts begin.
        rt::sql::Cursor c =
            tx.open("SELECT item_name FROM user_right WHERE u_id = ? AND menu_name = 'm_main'", {rt::Value(admin)});
        if (tx.SQLCode < 0) return -1;
        while (c.next()) held.insert(c.get(0, rt::Kind::String).toString());
        // A read that failed midway would leave `held` short, and rows already there would be
        // inserted again.
        if (tx.SQLCode < 0) return -1;
    }
    for (const auto& row : rows) {
        // The set grows here too, so an item listed twice in `rows` is inserted once. A row
        // already held keeps its abled value.
        if (!held.insert(row.item.itemName).second) continue;
        if (insertRight(tx, admin, row.item, row.abled) != 0) return -1;
    }
    tx.SQLCode = 0;
    return 0;
}

long replaceUserRights(rt::sql::Transaction& tx, const std::string& userId, const std::vector<RightRow>& rows) {
    // Only -1 stops here, while an insert must give exactly 0.
    if (tx.execute("DELETE FROM user_right WHERE u_id = ?", {rt::Value(userId)}) == -1) return -1;
    for (const auto& row : rows)
        if (insertRight(tx, userId, row.item, row.abled) != 0) return -1;
    tx.SQLCode = 0;
    return 0;
}

}  // namespace db
