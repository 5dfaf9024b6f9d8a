/*
 * Makes the twelve query windows creatable by class name. Initializing a static constant runs
 * registerClasses, which registers the grid definitions first and then each window class as a
 * "window". Each string repeats the name that the window's own constructor declares, so the two
 * must be changed together.
 */
#include "cardqueries/registration.h"

#include "cardqueries/card_query_definitions.h"
#include "cardqueries/w_customer_goods_xiaofei_search.h"
#include "cardqueries/w_goods_basic_login_out_search.h"
#include "cardqueries/w_goods_basic_member_duihuan_search.h"
#include "cardqueries/w_goods_sales_lirui_search.h"
#include "cardqueries/w_goods_xiaofei_total_search.h"
#include "cardqueries/w_member_card_loginmoney_search.h"
#include "cardqueries/w_member_card_outmoney_search.h"
#include "cardqueries/w_member_card_salesthing_search.h"
#include "cardqueries/w_member_card_search_birthday.h"
#include "cardqueries/w_member_card_search_start.h"
#include "cardqueries/w_member_card_states_search.h"
#include "cardqueries/w_member_goods_xiaofei_search.h"
#include "runtime/core/object.h"

namespace cardqueries {

void registerClasses() {
    // The window constructors also call this before their base is built, so registerDefinitions
    // has to tolerate repeated calls.
    registerDefinitions();
    rt::registerClass<w_member_card_search_birthday>("w_member_card_search_birthday", "window");
    rt::registerClass<w_member_card_loginmoney_search>("w_member_card_loginmoney_search", "window");
    rt::registerClass<w_member_card_outmoney_search>("w_member_card_outmoney_search", "window");
    rt::registerClass<w_member_card_salesthing_search>("w_member_card_salesthing_search", "window");
    rt::registerClass<w_goods_basic_member_duihuan_search>("w_goods_basic_member_duihuan_search", "window");
    rt::registerClass<w_member_goods_xiaofei_search>("w_member_goods_xiaofei_search", "window");
    rt::registerClass<w_customer_goods_xiaofei_search>("w_customer_goods_xiaofei_search", "window");
    rt::registerClass<w_goods_xiaofei_total_search>("w_goods_xiaofei_total_search", "window");
    rt::registerClass<w_goods_sales_lirui_search>("w_goods_sales_lirui_search", "window");
    rt::registerClass<w_member_card_states_search>("w_member_card_states_search", "window");
    rt::registerClass<w_member_card_search_start>("w_member_card_search_start", "window");
    rt::registerClass<w_goods_basic_login_out_search>("w_goods_basic_login_out_search", "window");
}

namespace {
// The comma operator drops the void call and yields true, so initializing the constant is what
// performs the registration. This happens only when this object file is linked in, which matters
// inside a static library.
const bool registered = (registerClasses(), true);
}

}  // namespace cardqueries
