/*
 * Binds the member birthdays report to its grid and title; the period handling is inherited.
 */
#include "cardqueries/w_member_card_search_birthday.h"

namespace cardqueries {

w_member_card_search_birthday::w_member_card_search_birthday()
    : w_card_period_query("w_member_card_search_birthday", "d_member_card_search_birthday", "会员生日查询") {}

}  // namespace cardqueries
