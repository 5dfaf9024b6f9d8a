// The member-card and goods queries over a period: member birthdays, deposits, withdrawals, rebates,
// goods redeemed for points, goods bought by card holders and by walk-in customers, goods consumption
// totals and goods sales profit. Period reports: each lists its own grid for the period and hands it to
// the report layout tool under its own title.
#pragma once

#include "inventory/w_period_report.h"

namespace cardqueries {

// One member of the period queries: its class name, window title, grid and print title.
class w_card_period_query : public inventory::w_period_report {
protected:
    w_card_period_query(const char* cls, const char* reportObject, const char* title);
};

class w_member_card_search_birthday : public w_card_period_query {
public:
    w_member_card_search_birthday();
};

class w_member_card_loginmoney_search : public w_card_period_query {
public:
    w_member_card_loginmoney_search();
};

class w_member_card_outmoney_search : public w_card_period_query {
public:
    w_member_card_outmoney_search();
};

class w_member_card_salesthing_search : public w_card_period_query {
public:
    w_member_card_salesthing_search();
};

class w_goods_basic_member_duihuan_search : public w_card_period_query {
public:
    w_goods_basic_member_duihuan_search();
};

class w_member_goods_xiaofei_search : public w_card_period_query {
public:
    w_member_goods_xiaofei_search();
};

class w_customer_goods_xiaofei_search : public w_card_period_query {
public:
    w_customer_goods_xiaofei_search();
};

class w_goods_xiaofei_total_search : public w_card_period_query {
public:
    w_goods_xiaofei_total_search();
};

class w_goods_sales_lirui_search : public w_card_period_query {
public:
    w_goods_sales_lirui_search();
};

}  // namespace cardqueries
