/*
 * Binds the member rebates report to its grid and title; the period handling is inherited.
 */
#include "cardqueries/w_member_card_salesthing_search.h"

namespace cardqueries {

w_member_card_salesthing_search::w_member_card_salesthing_search()
    : w_card_period_query("w_member_card_salesthing_search", "d_member_card_salesthing_search", "会员返点查询") {}

}  // namespace cardqueries
