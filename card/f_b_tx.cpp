/*
 * Loads the reminder switches and thresholds from reminder_setting into one shared struct. A local
 * lambda does the work for each group: it builds the select, reads into fresh nulls and writes the
 * globals only when the read returned 0, so one failed group does not stop the next.
 */
#include "card/f_b_tx.h"

#include "corefun/globals.h"
#include "runtime/sql/transaction.h"

namespace card {

RemindGlobals& remindGlobals() {
    static RemindGlobals g;
    return g;
}

void f_b_tx(const rt::Value& mode) {
    if (mode.isNull() || mode.toString() != "select") return;
    rt::sql::Transaction* tx = corefun::SQLCA();
    if (!tx) return;
    RemindGlobals& g = remindGlobals();
    auto pair = [&](const char* sw, const char* threshold, std::string& swOut, rt::Value* thresholdOut) {
        rt::Value s = rt::Value::null(rt::Kind::String), t = rt::Value::null(rt::Kind::Decimal);
        // With a null threshold the column list ends after the switch: "switch_4" gives select
        // "switch_4" from reminder_setting limit 1. The number of receivers below has to match.
        const std::string sql = std::string("select \"") + sw + "\"" + (threshold ? std::string(", \"") + threshold + "\"" : "") +
                                " from reminder_setting limit 1";
        const int rc = threshold ? tx->selectInto(sql, {&s, &t}) : tx->selectInto(sql, {&s});
        if (rc != 0) return;
        swOut = s.isNull() ? std::string() : s.toString();
        if (thresholdOut) *thresholdOut = t;
    };
    pair("switch_1", "threshold_1", g.gs_remind_switch_1, &g.gdc_remind_threshold_1);
    pair("switch_2", "threshold_2", g.gs_remind_switch_2, &g.gdc_remind_threshold_2);
    pair("switch_3", "threshold_3", g.gs_remind_switch_3, &g.gdc_remind_threshold_3);
    pair("switch_4", nullptr, g.gs_remind_switch_4, nullptr);
    pair("switch_5", "threshold_5", g.gs_remind_switch_5, &g.gdc_remind_threshold_5);
}

}  // namespace card
