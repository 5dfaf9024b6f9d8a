/*
 * Configures the shared pick list with the member search data and its two result columns.
 */
#include "card/w_member_card_ziliao_list_search.h"

#include "card/card_definitions.h"

namespace card {

w_member_card_ziliao_list_search::w_member_card_ziliao_list_search()
    : w_card_pick_list("w_member_card_ziliao_list_search", "会员查询", kMemberSearchDataObject, "顾客姓名", "会员卡号", true) {}

}  // namespace card
