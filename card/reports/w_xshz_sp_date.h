// The sales of one goods item over a period: the item is picked by its barcode from the list of
// "barcode|name" values (the list jumps to the first value beginning with what is typed); the report lists
// its sale lines with their totals and prints them in the preview under the period and the goods name.
#pragma once

#include <string>

#include "inventory/w_pick_report.h"

namespace card {

class w_xshz_sp_date : public inventory::w_pick_report {
public:
    w_xshz_sp_date();

    std::string is_goods_name;  // the name part of the value of the last query that passed its checks

    void print() override;

protected:
    rt::Value reportValue(const std::string& picked) override;
};

}  // namespace card
