/*
 * Binds the member deposits report to its grid and title; the period handling is inherited.
 */
#include "cardqueries/w_member_card_loginmoney_search.h"

namespace cardqueries {

w_member_card_loginmoney_search::w_member_card_loginmoney_search()
    : w_card_period_query("w_member_card_loginmoney_search", "d_member_card_loginmoney_search", "会员存款查询") {}

}  // namespace cardqueries
