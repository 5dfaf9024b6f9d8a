// The reminder settings, loaded into the reminder globals by `f_b_tx("select")` (five groups: switches 1,
// 2, 3 with their thresholds, switch 4 alone, switch 5 with its threshold).
#pragma once

#include <string>

#include "runtime/sys/value.h"

namespace card {

struct RemindGlobals {
    std::string gs_remind_switch_1, gs_remind_switch_2, gs_remind_switch_3, gs_remind_switch_4, gs_remind_switch_5;
    rt::Value gdc_remind_threshold_1 = rt::Value::null(rt::Kind::Decimal);
    rt::Value gdc_remind_threshold_2 = rt::Value::null(rt::Kind::Decimal);
    rt::Value gdc_remind_threshold_3 = rt::Value::null(rt::Kind::Decimal);
    rt::Value gdc_remind_threshold_5 = rt::Value::null(rt::Kind::Decimal);
};

RemindGlobals& remindGlobals();

// With "select" reads the five groups; any other mode, or a null one, does nothing. A group not found
// leaves its globals as they were.
void f_b_tx(const rt::Value& mode);

}  // namespace card
