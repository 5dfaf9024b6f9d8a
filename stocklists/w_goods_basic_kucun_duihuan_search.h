// The stock on hand of the redemption goods of one name ("全部" for all): a stock query.
#pragma once

#include "inventory/w_pick_report.h"

namespace stocklists {

class w_goods_basic_kucun_duihuan_search : public inventory::w_pick_report {
public:
    w_goods_basic_kucun_duihuan_search();

protected:
    rt::Value reportValue(const std::string& picked) override;
};

}  // namespace stocklists
