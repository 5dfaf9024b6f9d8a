/*
 * Binds the member withdrawals report to its grid and title; the period handling is inherited.
 */
#include "cardqueries/w_member_card_outmoney_search.h"

namespace cardqueries {

w_member_card_outmoney_search::w_member_card_outmoney_search()
    : w_card_period_query("w_member_card_outmoney_search", "d_member_card_outmoney_search", "会员取款查询") {}

}  // namespace cardqueries
