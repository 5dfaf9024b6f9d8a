/*
 * Turns the rows of the two check-out grids into the quote that the closing settles, taking the
 * columns by name and the total from the line amounts.
 */
#include "tableservice/checkout_quote.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sys/decimal.h"

namespace tableservice {

CheckoutQuote quoteOfShown(const std::string& table, const rt::dw::Engine& lines, const rt::dw::Engine& bills) {
    CheckoutQuote q;
    q.table = table;
    rt::Decimal total(0);
    bool amountMissing = false;
    // Rows count from 1. The values fill CheckoutLine by position, so their order must follow its
    // fields.
    for (long r = 1, n = lines.RowCount(); r <= n; ++r) {
        CheckoutLine l{lines.GetItem(r, "id"),     lines.GetItem(r, "餐台编号"), lines.GetItem(r, "消费项目"),
                       lines.GetItem(r, "单价"),   lines.GetItem(r, "数量"),     lines.GetItem(r, "总金"),
                       lines.GetItem(r, "消费开始时间"), lines.GetItem(r, "操作员"),
                       lines.GetItem(r, "主单餐台"), lines.GetItem(r, "餐台类型"), lines.GetItem(r, "包厢类型")};
        if (l.amount.isNull())
            amountMissing = true;
        else
            total += l.amount.toDecimal();
        q.lines.push_back(std::move(l));
    }
    // Amounts of 30, none and 20 leave the total null, not 50; no lines at all give 0.
    if (!amountMissing) q.total = rt::Value(total);
    for (long r = 1, n = bills.RowCount(); r <= n; ++r)
        q.bills.push_back({bills.GetItemString(r, "主单餐台"), bills.GetItemString(r, "餐台类型")});
    return q;
}

}  // namespace tableservice
