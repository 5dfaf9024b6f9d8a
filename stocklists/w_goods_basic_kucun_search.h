// The stock queries: the stock on hand of the goods of one name, and of redemption goods by name ("全部"
// for all). Pick-list reports whose period is tested but does not narrow the result.
#pragma once

#include "inventory/w_pick_report.h"

namespace stocklists {

class w_goods_basic_kucun_search : public inventory::w_pick_report {
public:
    w_goods_basic_kucun_search();
};

class w_goods_basic_kucun_duihuan_search : public inventory::w_pick_report {
public:
    w_goods_basic_kucun_duihuan_search();

protected:
    rt::Value reportValue(const std::string& picked) override;
};

void registerClasses();

}  // namespace stocklists
