#include "salesreports/w_goods_sales_rank_report.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "corefun/globals.h"
#include "runtime/sql/money_share.h"
#include "runtime/sql/transaction.h"
#include "salesreports/w_customar_payee_report.h"
#include "tableservice/checkout_takings.h"

namespace salesreports {

// The lines are added up here rather than grouped and windowed in SQL: over a year of a busy restaurant
// nearly every line is a group of its own, and SQLite's grouping, window sorts and per-group join took
// seconds where reading the lines through the time index takes a fraction of one. The few items' labels
// are looked up in memory, not joined per line.
std::string goodsSalesRankLabels() {
    return "select i.xmmc, c.消费项目类别名称 from consumption_item i "
           "left join item_category c on c.消费项目类别编号 = i.xmlb";
}

std::string goodsSalesRankLines() {
    return "select h.单号, h.消费项目, h.数量, h.总金, h.结账时间, h.id from bill_history h "
           "where h.结账时间 between ? and ? and h.总金 <> 0";
}

std::string goodsSalesRankTakings() {
    return goodsSalesRankEveryTakings() +
           " where t.单号 in (select h.单号 from bill_history h where h.结账时间 between ? and ? and h.总金 <> 0)";
}

std::string goodsSalesRankEveryTakings() {
    return "select t.单号, money(t.received) from (" + tableservice::checkoutTakingsSelect() + ") t";
}

namespace {

// A label by its place among the labels' names; kNoLabel for a line of no category (a null label, apart
// from an empty one, as SQL groups them). Lines carry the place, not the text: over two years of lines
// hashing and comparing the texts took a good part of the query.
constexpr int kNoLabel = -1;

// One check-out's lines of one label: they take their share of the check-out's takings in the order of
// their first stored line.
struct LabelPart {
    int label = kNoLabel;
    long long cs = 0, amount = 0;  // amount in stored units (10^-4)
    rt::DateTime first;            // the earliest check-out time of its lines
    long long fid = 0;             // its first stored line
};

struct CheckoutParts {
    std::string key;
    std::vector<LabelPart> parts;
    std::optional<long long> received;  // none when the check-out is missing
};

struct LabelTotal {
    bool seen = false;
    long long cs = 0;
    rt::Decimal zje, syje;
    rt::DateTime first;  // where the label first appears: its earliest part's time and line
    long long fid = 0;
};

rt::Decimal money(long long units) { return rt::Decimal::fromScaled(units, rt::Decimal::kStoreScale); }

}  // namespace

w_goods_sales_rank_report::w_goods_sales_rank_report()
    : w_period_report((registerDefinitions(), "d_goods_sales_rank_report"), kRankTitle) {
    declareClass("w_goods_sales_rank_report");
    setTitle(kRankTitle);
}

void w_goods_sales_rank_report::query() {
    uo_1->of_get_range(idt_start, idt_end);  // no order check: a reversed period finds nothing
    dw_1->Reset();
    rt::sql::Transaction& tx = corefun::sqlca();
    std::vector<CheckoutParts> checkouts;
    std::unordered_map<std::string, std::size_t> byKey;
    std::string lastKey;
    std::size_t last = 0;
    rt::Value key = rt::Value(std::string()), label = rt::Value(std::string()), count = rt::Value(0LL),
              amount = rt::Value(rt::Decimal(0)), time = rt::Value(rt::DateTime{}), id = rt::Value(0LL);
    // Item to label: none for an item of no category, as for a line whose item is unknown.
    std::vector<std::string> labelNames;
    std::unordered_map<std::string, int> labelPlace;
    std::unordered_map<std::string, int> labelOf;
    rt::sql::Cursor c = tx.open(goodsSalesRankLabels());
    while (c.isOpen() && c.fetchInto({&key, &label}) == 0) {
        int place = kNoLabel;
        if (!label.isNull()) {
            auto [at, added] = labelPlace.try_emplace(label.toString(), static_cast<int>(labelNames.size()));
            if (added) labelNames.push_back(at->first);
            place = at->second;
        }
        labelOf.insert_or_assign(key.toString(), place);
    }
    c.close();
    rt::Value item = rt::Value(std::string());
    // Room for every check-out at once (a few megabytes of buckets at most): a table grown step by step
    // rehashed its keys again and again.
    rt::Value stored{0LL};
    tx.selectInto("select count(*) from checkout", {&stored});
    const long long storedCount = stored.isNull() ? 0 : stored.toLong();
    byKey.reserve(static_cast<std::size_t>(std::max(0LL, storedCount)));
    c = tx.open(goodsSalesRankLines(), {idt_start, idt_end});
    while (c.isOpen() && c.fetchInto({&key, &item, &count, &amount, &time, &id}) == 0) {
        const auto known = item.isNull() ? labelOf.end() : labelOf.find(item.str());
        const int lineLabel = known == labelOf.end() ? kNoLabel : known->second;
        // A check-out's lines mostly come one after another (they share its time): look up a new key only.
        if (checkouts.empty() || key.str() != lastKey) {
            lastKey = key.str();
            auto [at, added] = byKey.try_emplace(lastKey, checkouts.size());
            if (added) checkouts.emplace_back().key = lastKey;
            last = at->second;
        }
        std::vector<LabelPart>& parts = checkouts[last].parts;
        auto part = std::find_if(parts.begin(), parts.end(), [&](const LabelPart& p) { return p.label == lineLabel; });
        const rt::DateTime when = time.toDateTime();
        if (part == parts.end()) {
            part = parts.insert(parts.end(), LabelPart{lineLabel, 0, 0, when, id.toLong()});
        } else {
            if (when < part->first) part->first = when;
            part->fid = std::min(part->fid, id.toLong());
        }
        if (!count.isNull()) part->cs += count.toLong();
        part->amount += amount.toDecimal().toScaled(rt::Decimal::kStoreScale);
    }
    c.close();
    // The takings of the period's check-outs. When they are a good part of all check-outs (a year or two of
    // the history) every check-out's takings are read and matched here: picking them out by the period's
    // lines read those lines a second time and took most of the query's time.
    const bool every = !stored.isNull() && static_cast<long long>(checkouts.size()) * 4 >= storedCount;
    rt::Value received = rt::Value(rt::Decimal(0));
    if (every) c = tx.open(goodsSalesRankEveryTakings());
    else c = tx.open(goodsSalesRankTakings(), {idt_start, idt_end});
    // The takings mostly come in the order the lines came (both by time): the check-out after the last one
    // matched is tried first, the table of keys only when it is another (a lookup per check-out in a table
    // of hundreds of thousands waited on memory for most of the time this loop took).
    std::size_t next = 0;
    while (c.isOpen() && c.fetchInto({&key, &received}) == 0) {
        std::size_t at = 0;
        if (next < checkouts.size() && checkouts[next].key == key.str()) {
            at = next;
        } else {
            auto found = byKey.find(key.str());
            if (found == byKey.end()) continue;
            at = found->second;
        }
        next = at + 1;
        if (!received.isNull()) checkouts[at].received = received.toDecimal().toScaled(rt::Decimal::kStoreScale);
    }
    c.close();
    // Each check-out's takings spread over its parts in proportion to their amounts, to the cent over
    // running totals, so a check-out's shares add up to what it brought in; the parts of a label summed.
    std::vector<LabelTotal> totals(labelNames.size());
    for (CheckoutParts& k : checkouts) {
        std::sort(k.parts.begin(), k.parts.end(), [](const LabelPart& a, const LabelPart& b) { return a.fid < b.fid; });
        long long whole = 0, running = 0;
        for (const LabelPart& p : k.parts) whole += p.amount;
        for (const LabelPart& p : k.parts) {
            running += p.amount;
            if (p.amount == 0 || p.label == kNoLabel || labelNames[static_cast<std::size_t>(p.label)].empty()) continue;
            std::optional<long long> share;
            if (k.received) {
                const auto upTo = rt::sql::shareUnits(*k.received, running, whole);
                const auto before = rt::sql::shareUnits(*k.received, running - p.amount, whole);
                if (upTo && before) share = *upTo - *before;
            }
            LabelTotal& t = totals[static_cast<std::size_t>(p.label)];
            if (!t.seen || std::tie(p.first, p.fid) < std::tie(t.first, t.fid)) {
                t.seen = true;
                t.first = p.first;
                t.fid = p.fid;
            }
            t.cs += p.cs;
            t.zje = t.zje + money(p.amount);
            if (share) t.syje = t.syje + money(*share);
        }
    }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < totals.size(); ++i)
        if (totals[i].seen) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(totals[a].first, totals[a].fid) < std::tie(totals[b].first, totals[b].fid);
    });
    for (std::size_t i : order) {
        const LabelTotal& t = totals[i];
        if (t.zje == rt::Decimal(0)) continue;
        const long row = dw_1->InsertRow(0);
        dw_1->SetItem(row, "lb", rt::Value(labelNames[i]));
        dw_1->SetItem(row, "cs", rt::Value(t.cs));
        dw_1->SetItem(row, "zje", rt::Value(t.zje));
        dw_1->SetItem(row, "syje", rt::Value(t.syje));
    }
}

}  // namespace salesreports
