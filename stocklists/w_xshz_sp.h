// The goods sales summary: the goods sold in a period summed per goods item, narrowed when picked to one
// cashier and to one goods category ("code|name" values of two type-ahead lists), printed in the preview
// under the period, the cashier and the category.
#pragma once

#include <memory>
#include <string>

#include "inventory/w_goods_sale_out_search.h"

namespace stocklists {

class w_xshz_sp : public inventory::w_goods_sale_out_search {
public:
    w_xshz_sp();
    ~w_xshz_sp() override;

    std::string is_cashier_name;   // of the last query that passed the date check
    std::string is_category_name;  // likewise

    void query() override;
    void print() override;

private:
    rt::Value printStart_, printEnd_;  // the period of the last query that ran
};

}  // namespace stocklists
