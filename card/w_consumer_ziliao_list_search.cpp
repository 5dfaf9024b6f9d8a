/*
 * Configures the shared pick list with its caption, list and the two columns it works on.
 */
#include "card/w_consumer_ziliao_list_search.h"

#include "card/card_definitions.h"

namespace card {

w_consumer_ziliao_list_search::w_consumer_ziliao_list_search()
    : w_card_pick_list("w_consumer_ziliao_list_search", "顾客查询", kCustomerSearchDataObject, "会员卡号", "会员姓名", false) {}

}  // namespace card
