// The sales of a period by category: for each category label the count, the amount and the settled share
// of the amount (each check-out's lines take the part of what the check-out brought in that their amount
// is of its lines' total, to the cent). Labels come in the order they first appear; a label whose amounts
// sum to 0 is left out. Laid out for printing in the report layout tool.
#pragma once

#include <string>

#include "inventory/w_period_report.h"

namespace salesreports {

inline constexpr const char* kRankTitle = "商品消费合计查询";

// The query's selects: the items' category labels (item, label); then, each bound with the period's
// start and end, the checked-out lines with an amount (check-out, item, count, amount, check-out time,
// line id) and what each of their check-outs brought in (check-out, amount); the same of every check-out,
// unbound.
std::string goodsSalesRankLabels();
std::string goodsSalesRankLines();
std::string goodsSalesRankTakings();
std::string goodsSalesRankEveryTakings();

class w_goods_sales_rank_report : public inventory::w_period_report {
public:
    w_goods_sales_rank_report();

    void query() override;
};

}  // namespace salesreports
