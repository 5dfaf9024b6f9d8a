#include "cardqueries/w_member_card_states_search.h"

#include "cardqueries/card_query_definitions.h"

namespace cardqueries {

namespace {

inventory::PickReportSettings settings(const char* pick, const char* report, const char* column, const char* title,
                                       bool valueFirst) {
    registerDefinitions();
    auto s = inventory::PickReportSettings::of(pick, report, column, title);
    s.noValueMessage = kNoCardKind;
    s.valueFirst = valueFirst;
    return s;
}

}  // namespace

w_member_card_states_search::w_member_card_states_search()
    : w_pick_report(settings("d_member_card_states_kinds", "d_member_card_states_search", "状态类型",
                             "会员卡日常操作查询", false)) {
    declareClass("w_member_card_states_search");
    setTitle("会员卡日常操作查询");
    gb_1->setText("操作类型");
}

// The level is retrieved first, before the period.
w_member_card_search_start::w_member_card_search_start()
    : w_pick_report(settings("d_member_card_levels", "d_member_card_search_start", "会员卡级别", "新增会员查询", true)) {
    declareClass("w_member_card_search_start");
    setTitle("新增会员查询");
    gb_1->setText("会员卡级别");
}

}  // namespace cardqueries
