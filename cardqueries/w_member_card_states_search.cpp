/*
 * Builds the settings for card reports narrowed to one picked value, and the operations window
 * that uses them.
 */
#include "cardqueries/w_member_card_states_search.h"

#include "cardqueries/card_query_definitions.h"

namespace cardqueries {

inventory::PickReportSettings cardPickSettings(const char* pick, const char* report, const char* column, const char* title,
                                           bool valueFirst) {
    // Runs while the window's base argument is evaluated, so the definitions are registered before
    // w_pick_report is constructed.
    registerDefinitions();
    auto s = inventory::PickReportSettings::of(pick, report, column, title);
    s.noValueMessage = kNoCardKind;
    // True puts the picked value ahead of the period in the retrieval.
    s.valueFirst = valueFirst;
    return s;
}

w_member_card_states_search::w_member_card_states_search()
    : w_pick_report(cardPickSettings("d_member_card_states_kinds", "d_member_card_states_search", "状态类型",
                                    "会员卡日常操作查询", false)) {
    declareClass("w_member_card_states_search");
    setTitle("会员卡日常操作查询");
    gb_1->setText("操作类型");
}

}  // namespace cardqueries
