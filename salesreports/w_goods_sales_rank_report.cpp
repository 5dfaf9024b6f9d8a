#include "salesreports/w_goods_sales_rank_report.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "corefun/globals.h"
#include "runtime/sql/transaction.h"
#include "salesreports/w_customar_payee_report.h"
#include "tableservice/checkout_takings.h"

namespace salesreports {

// The label's settled share is what the check-out brought in (the desk's takings less the change, or what
// the card paid), spread over its lines in proportion to their amounts, so a check-out discount shows.
// Shares are taken to the cent over running totals, so a check-out's shares add up to what it brought in;
// null when the check-out is missing or its lines total 0. Lines without an amount do not count.
std::string goodsSalesRankCursor() {
    return "select g.k, g.lb, g.cs, money(g.amount), "
           "money(dshare(t.received, g.running, g.whole) - dshare(t.received, g.running - g.amount, g.whole)) from ("
           " select h.单号 as k, c.消费项目类别名称 as lb, sum(h.数量) as cs, sum(h.总金) as amount, "
           " min(h.结账时间) as first, min(h.id) as fid, "
           " sum(sum(h.总金)) over (partition by h.单号 order by min(h.id) rows unbounded preceding) as running, "
           " sum(sum(h.总金)) over (partition by h.单号) as whole "
           " from bill_history h "
           " left join consumption_item i on i.xmmc = h.消费项目 "
           " left join item_category c on c.消费项目类别编号 = i.xmlb "
           " where h.结账时间 between ? and ? and h.总金 <> 0 group by h.单号, c.消费项目类别名称) g "
           "left join (" + tableservice::checkoutTakingsSelect() + ") t on t.单号 = g.k "
           "order by g.first, g.fid";
}

namespace {

struct LabelTotal {
    std::string label;
    long long cs = 0;
    rt::Decimal zje, syje;
};

}  // namespace

w_goods_sales_rank_report::w_goods_sales_rank_report()
    : w_period_report((registerDefinitions(), "d_goods_sales_rank_report"), kRankTitle) {
    declareClass("w_goods_sales_rank_report");
    setTitle(kRankTitle);
}

void w_goods_sales_rank_report::query() {
    uo_1->of_get_range(idt_start, idt_end);  // no order check: a reversed period finds nothing
    dw_1->Reset();
    std::vector<LabelTotal> totals;
    std::unordered_map<std::string, std::size_t> byLabel;
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::sql::Cursor c = tx.open(goodsSalesRankCursor(), {idt_start, idt_end});
    rt::Value key = rt::Value(std::string()), label = rt::Value(std::string()), count = rt::Value(0LL),
              amount = rt::Value(rt::Decimal(0)), share = rt::Value(rt::Decimal(0));
    while (c.isOpen() && c.fetchInto({&key, &label, &count, &amount, &share}) == 0) {
        if (amount.isNull() || amount.toDecimal() == rt::Decimal(0)) continue;
        if (label.isNull() || label.toString().empty()) continue;
        auto [at, added] = byLabel.try_emplace(label.toString(), totals.size());
        if (added) totals.push_back(LabelTotal{label.toString(), 0, {}, {}});
        LabelTotal& t = totals[at->second];
        t.cs += count.isNull() ? 0 : count.toLong();
        t.zje = t.zje + amount.toDecimal();
        if (!share.isNull()) t.syje = t.syje + share.toDecimal();
    }
    c.close();
    for (const LabelTotal& t : totals) {
        if (t.zje == rt::Decimal(0)) continue;
        const long row = dw_1->InsertRow(0);
        dw_1->SetItem(row, "lb", rt::Value(t.label));
        dw_1->SetItem(row, "cs", rt::Value(t.cs));
        dw_1->SetItem(row, "zje", rt::Value(t.zje));
        dw_1->SetItem(row, "syje", rt::Value(t.syje));
    }
}

}  // namespace salesreports
