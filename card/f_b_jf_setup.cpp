/*
 * Fills one shared set of points settings from points_setting through the SQLCA transaction. Each
 * select reads into local null values, which reach the globals only on return code 0, so groups
 * succeed or fail independently of each other. A reader runs the load first and then takes the
 * values from the shared struct.
 */
#include "card/f_b_jf_setup.h"

#include "corefun/globals.h"
#include "runtime/sql/transaction.h"

namespace card {

PointsGlobals& pointsGlobals() {
    static PointsGlobals g;
    return g;
}

namespace {

// A text the select found, or the global as it was.
void keepText(std::string& global, const rt::Value& read, int code) {
    // A null column in a row that was read empties the text; a non-zero code keeps the old one.
    if (code == 0) global = read.isNull() ? std::string() : read.toString();
}

}  // namespace

void f_b_jf_setup(const rt::Value& mode) {
    if (mode.isNull() || mode.toString() != "select") return;
    rt::sql::Transaction* tx = corefun::SQLCA();
    if (!tx) return;
    PointsGlobals& g = pointsGlobals();
    rt::Value sw = rt::Value::null(rt::Kind::String), amount = rt::Value::null(rt::Kind::Decimal);

    int rc = tx->selectInto("select \"switch_1\", \"amount_1\" from points_setting limit 1", {&sw, &amount});
    keepText(g.gs_points_switch_1, sw, rc);
    if (rc == 0) g.gdc_points_amount_1 = amount;

    // Both receivers go back to typed nulls, so nothing from the first group can pass into the
    // second.
    sw = rt::Value::null(rt::Kind::String);
    amount = rt::Value::null(rt::Kind::Decimal);
    rc = tx->selectInto("select \"switch_2\", \"amount_2\" from points_setting limit 1", {&sw, &amount});
    keepText(g.gs_points_switch_2, sw, rc);
    if (rc == 0) g.gdc_points_amount_2 = amount;

    amount = rt::Value::null(rt::Kind::Decimal);
    if (tx->selectInto("select \"amount_3\" from points_setting limit 1", {&amount}) == 0) g.gdc_points_amount_3 = amount;

    rt::Value basis = rt::Value::null(rt::Kind::String);
    rc = tx->selectInto("select \"basis\" from points_setting limit 1", {&basis});
    keepText(g.gs_points_basis, basis, rc);
}

}  // namespace card
