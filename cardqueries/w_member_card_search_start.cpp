#include "cardqueries/w_member_card_search_start.h"

namespace cardqueries {

// The level is retrieved first, before the period.
w_member_card_search_start::w_member_card_search_start()
    : w_pick_report(cardPickSettings("d_member_card_levels", "d_member_card_search_start", "会员卡级别", "新增会员查询", true)) {
    declareClass("w_member_card_search_start");
    setTitle("新增会员查询");
    gb_1->setText("会员卡级别");
}

}  // namespace cardqueries
