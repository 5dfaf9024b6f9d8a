#include "cardqueries/w_member_card_search_birthday.h"

#include "cardqueries/card_query_definitions.h"

namespace cardqueries {

namespace {

const char* registered(const char* object) {
    registerDefinitions();
    return object;
}

}  // namespace

w_card_period_query::w_card_period_query(const char* cls, const char* reportObject, const char* title)
    : w_period_report(registered(reportObject), title) {
    declareClass(cls);
    setTitle(title);
}

w_member_card_search_birthday::w_member_card_search_birthday()
    : w_card_period_query("w_member_card_search_birthday", "d_member_card_search_birthday", "会员生日查询") {}
w_member_card_loginmoney_search::w_member_card_loginmoney_search()
    : w_card_period_query("w_member_card_loginmoney_search", "d_member_card_loginmoney_search", "会员存款查询") {}
w_member_card_outmoney_search::w_member_card_outmoney_search()
    : w_card_period_query("w_member_card_outmoney_search", "d_member_card_outmoney_search", "会员取款查询") {}
w_member_card_salesthing_search::w_member_card_salesthing_search()
    : w_card_period_query("w_member_card_salesthing_search", "d_member_card_salesthing_search", "会员返点查询") {}
w_goods_basic_member_duihuan_search::w_goods_basic_member_duihuan_search()
    : w_card_period_query("w_goods_basic_member_duihuan_search", "d_goods_basic_member_duihuan_search",
                          "会员兑换商品查询") {}
w_member_goods_xiaofei_search::w_member_goods_xiaofei_search()
    : w_card_period_query("w_member_goods_xiaofei_search", "d_member_goods_xiaofei_search", "会员购买商品查询") {}
w_customer_goods_xiaofei_search::w_customer_goods_xiaofei_search()
    : w_card_period_query("w_customer_goods_xiaofei_search", "d_customer_goods_xiaofei_search", "散客购买商品查询") {}
w_goods_xiaofei_total_search::w_goods_xiaofei_total_search()
    : w_card_period_query("w_goods_xiaofei_total_search", "d_goods_xiaofei_total_search", "商品消费合计查询") {}
w_goods_sales_lirui_search::w_goods_sales_lirui_search()
    : w_card_period_query("w_goods_sales_lirui_search", "d_goods_sales_lirui_search", "商品销售利润查询") {}

}  // namespace cardqueries
