#include "sysadmin/uf_get_qx.h"

#include "corefun/globals.h"
#include "runtime/sql/transaction.h"

namespace sysadmin {

int uf_get_qx(const std::string& userId, const std::string& right) {
    if (corefun::globals().gs_operator_name == "admin") return 1;
    rt::sql::Transaction* tx = corefun::SQLCA();
    if (!tx) return 0;
    // The right is named by the item's caption, as the frame matches its items; the first row decides,
    // as it does for the frame.
    rt::Value abled(std::string{});
    if (tx->selectInto("select abled from user_right where u_id = ? and item_text = ? order by id limit 1",
                       {&abled}, {rt::Value(userId), rt::Value(right)}) != 0)
        return 0;
    if (abled.isNull()) return 0;
    return abled.toString() == "1" ? 1 : 0;
}

}  // namespace sysadmin
