// The card operations of one kind over a period: a pick-list report window. The card queries narrowed to
// one picked value share its settings (w_member_card_search_start).
#pragma once

#include "inventory/w_pick_report.h"

namespace cardqueries {

inline constexpr const char* kNoCardKind = "请选择会员卡类型";

// The settings of a card query narrowed to one picked value: its definitions registered, and the card
// kind asked for when none is picked.
inventory::PickReportSettings cardPickSettings(const char* pick, const char* report, const char* column, const char* title,
                                           bool valueFirst);

class w_member_card_states_search : public inventory::w_pick_report {
public:
    w_member_card_states_search();
};

}  // namespace cardqueries
