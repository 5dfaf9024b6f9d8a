/*
 * Rolls back failed units of work and tells the user why. The functions answer false so that
 * callers can return their result directly.
 */
#include "corefun/fail_unit.h"

#include <string>

#include "runtime/core/system.h"
#include "runtime/sql/busy_hint.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace corefun {

std::string dbFailureText(const rt::sql::Transaction& tx) { return rt::sql::withBusyHint(tx.SQLErrText, tx.SQLDBCode); }

bool failUnit(rt::sql::UnitOfWork& unit, std::string_view title, std::string_view prefix) {
    // The code is read before the rollback, which may replace it; the busy hint depends on it. The
    // message comes after the rollback, so no locks wait on the user.
    const long code = unit.transaction().SQLDBCode;
    const std::string text = rt::sql::withBusyHint(std::string(prefix) + unit.rollback(), code);
    rt::messageBox(title, text, rt::Icon::StopSign, rt::Buttons::OK);
    return false;
}

bool failUnitSaying(rt::sql::UnitOfWork& unit, std::string_view title, std::string_view message, rt::Icon icon) {
    const long code = unit.transaction().SQLDBCode;
    unit.rollback();
    rt::messageBox(title, rt::sql::withBusyHint(std::string(message), code), icon, rt::Buttons::OK);
    return false;
}

bool endListSave(rt::sql::UnitOfWork& unit, bool updated, std::string_view title, std::string_view message,
                 rt::Icon icon) {
    if (!unit.ok()) return failUnitSaying(unit, title, message, icon);
    // No message here, only the rollback.
    if (!updated) {
        unit.rollback();
        return false;
    }
    // failUnitSaying runs only when the commit gives a nonzero result, and its false becomes the
    // answer.
    return unit.commit() == 0 || failUnitSaying(unit, title, message, icon);
}

}  // namespace corefun
