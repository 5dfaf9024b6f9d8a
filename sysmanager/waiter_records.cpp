/*
 * Looks up by name whether a waiter is on the clock.
 */
#include "sysmanager/waiter_records.h"

#include "runtime/sql/transaction.h"

namespace sysmanager {

std::string waiterServiceState(rt::sql::Transaction& tx, const std::string& name) {
    rt::Value n = rt::Value(0L);
    tx.selectInto("select count(*) from waiter w join attendant_status s on s.ygbh = w.\"员工编号\" "
                  "where w.\"姓名\" = ? and s.xy_fwszt_fwszd = '上钟'",
                  {&n}, {rt::Value(name)});
    // Waiters sharing a name are counted together, so one of them serving is enough for "1".
    return !n.isNull() && n.toLong() > 0 ? "1" : "";
}

}  // namespace sysmanager
