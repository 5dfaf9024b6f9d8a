#include "corefun/fail_unit.h"

#include <string>

#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace corefun {

namespace {
constexpr long kLockedCode = -210;  // BUSY/LOCKED in the program's error table
constexpr const char* kBusyHint = "\n(数据库正被其他程序使用,请稍后再试)";
}  // namespace

bool failUnit(rt::sql::UnitOfWork& unit, std::string_view title, std::string_view prefix) {
    const bool busy = unit.transaction().SQLDBCode == kLockedCode;
    std::string text = std::string(prefix) + unit.rollback();
    if (busy) text += kBusyHint;
    rt::messageBox(title, text, rt::Icon::StopSign, rt::Buttons::OK);
    return false;
}

}  // namespace corefun
