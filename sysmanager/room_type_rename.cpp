/*
 * Renames a room type on the dining tables that carry it, in one update.
 */
#include "sysmanager/room_type_rename.h"

#include "runtime/sql/transaction.h"

namespace sysmanager {

int renameRoomTypeOfTables(rt::sql::Transaction& tx, const std::string& was, const std::string& now) {
    if (was == now) return 0;
    // Matching no table is still success: only -1 is passed on, any other result becomes 0.
    return tx.execute("update dining_table set \"包厢类型\" = ? where \"包厢类型\" = ?", {rt::Value(now), rt::Value(was)}) ==
                   -1
               ? -1
               : 0;
}

}  // namespace sysmanager
