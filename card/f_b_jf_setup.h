// The points settings, loaded into the application's points globals by `f_b_jf_setup("select")` right
// before a reader uses them (no cache: every reader loads again).
#pragma once

#include <string>

#include "runtime/sys/value.h"

namespace card {

// Switches are "t" (on) or anything else (off). The award: switch 1, its minimum amount 1 and amount 3 per
// point, under the basis "消费"; the referral: switch 2 with amount 2 points.
struct PointsGlobals {
    std::string gs_points_switch_1;
    rt::Value gdc_points_amount_1 = rt::Value::null(rt::Kind::Decimal);
    std::string gs_points_switch_2;
    rt::Value gdc_points_amount_2 = rt::Value::null(rt::Kind::Decimal);
    rt::Value gdc_points_amount_3 = rt::Value::null(rt::Kind::Decimal);
    std::string gs_points_basis;
};

PointsGlobals& pointsGlobals();

// With "select", reads the four groups of the points settings into the globals; any other mode, or a null
// one, does nothing. A group not found (no settings row) leaves its globals as they were.
void f_b_jf_setup(const rt::Value& mode);

}  // namespace card
