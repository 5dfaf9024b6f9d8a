// The stock on hand of the goods of one name. The stock queries (this one and the redemption goods'
// w_goods_basic_kucun_duihuan_search) are pick-list reports whose period is tested but does not narrow
// the result.
#pragma once

#include "inventory/w_pick_report.h"

namespace stocklists {

class w_goods_basic_kucun_search : public inventory::w_pick_report {
public:
    w_goods_basic_kucun_search();
};

// The settings of a stock query: its definitions registered, no period arguments.
inventory::PickReportSettings stockPickSettings(const char* pick, const char* report, const char* column, const char* title);

void registerClasses();

}  // namespace stocklists
