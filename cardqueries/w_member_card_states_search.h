// The card queries narrowed to one picked value: the card operations of one kind over a period
// (w_member_card_states_search) and the members of one card level who joined within a period
// (w_member_card_search_start). Pick-list report windows.
#pragma once

#include "inventory/w_pick_report.h"

namespace cardqueries {

inline constexpr const char* kNoCardKind = "请选择会员卡类型";

class w_member_card_states_search : public inventory::w_pick_report {
public:
    w_member_card_states_search();
};

class w_member_card_search_start : public inventory::w_pick_report {
public:
    w_member_card_search_start();
};

}  // namespace cardqueries
