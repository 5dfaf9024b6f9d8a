#include "tests/scenarios/runner/longest_cells.h"

#include <cstdlib>

#include "corefun/globals.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/datawindow.h"
#include "runtime/qt/dw_widget.h"
#include "tests/scenarios/runner/shown_money.h"

namespace scn {

namespace {

bool isTimeKind(rt::Kind k) { return k == rt::Kind::Date || k == rt::Kind::DateTime || k == rt::Kind::Time; }

// Every row the query gives over any period; nothing when it takes other arguments than dates.
void retrieveEveryPeriod(rt::dw::DataStore& store) {
    const rt::dw::Definition& d = store.definition();
    if (d.retrieve().empty()) return;
    std::vector<rt::Value> args;
    for (const rt::dw::Argument& a : d.arguments()) {
        if (!isTimeKind(a.kind())) return;
        // The arguments come as start and end, in pairs.
        const bool start = args.size() % 2 == 0;
        const rt::Date day = start ? rt::Date{1900, 1, 1} : rt::Date{2999, 12, 31};
        const rt::Time time = start ? rt::Time{0, 0, 0} : rt::Time{23, 59, 59};
        if (a.kind() == rt::Kind::Date) args.emplace_back(day);
        else if (a.kind() == rt::Kind::Time) args.emplace_back(time);
        else args.emplace_back(rt::DateTime{day, time});
    }
    store.SetTransObject(&corefun::sqlca());
    store.Retrieve(args);
}

// A bank card's number (信用卡号, 储蓄卡号): 16 digits. The member cards' numbers are the program's own,
// judged by the stored data.
bool namesABankCard(const rt::dw::Definition& d, const std::string& column) {
    const auto bank = [](const std::string& t) {
        return (t.find("信用卡") != std::string::npos || t.find("储蓄卡") != std::string::npos) &&
               t.find("号") != std::string::npos;
    };
    const rt::dw::Section* heading = d.object(column + "_t");
    return bank(column) || (heading && bank(heading->get("text")));
}

// A figure of money that is an amount: not a quantity, a discount or points kept with two places.
bool namesAnAmount(const rt::dw::Definition& d, const std::string& column) {
    const rt::dw::Section* heading = d.object(column + "_t");
    const std::string text = column + " " + (heading ? heading->get("text") : std::string());
    for (const char* other : {"数量", "折扣", "积分", "%"})
        if (text.find(other) != std::string::npos) return false;
    return true;
}

// The widest value of its type and format column `c` (1-based) shows, null where the stored data judge it.
rt::Value widestValue(rt::dw::DataStore& store, int c) {
    const rt::dw::Definition& d = store.definition();
    const rt::dw::ColumnDef& col = d.columns[c - 1];
    const rt::dw::Section* shown = d.object(col.name());
    if (!shown || shown->kind != "column" || store.Describe(col.name() + ".band") != "detail") return {};
    // A coded column shows its code table's texts, which the stored data give.
    if (shown->has("dddw.name") || shown->has("ddlb.limit") || shown->has("values") || col.has("values") ||
        shown->has("radiobuttons.columns"))
        return {};
    const rt::Date day{2026, 8, 28};
    const rt::Time time{20, 58, 58};
    switch (col.kind()) {
        case rt::Kind::DateTime: return rt::Value(rt::DateTime{day, time});
        case rt::Kind::Date: return rt::Value(day);
        case rt::Kind::Time: return rt::Value(time);
        case rt::Kind::Decimal:
            return holdsMoney(store, col.name()) && namesAnAmount(d, col.name())
                       ? rt::Value(rt::Decimal::fromText("99999.99"))
                       : rt::Value();
        case rt::Kind::String: {
            if (!namesABankCard(d, col.name())) return {};
            const std::string type = col.type();
            const std::size_t open = type.find('(');
            const long length = open == std::string::npos ? 0 : std::atol(type.c_str() + open + 1);
            return length >= 16 ? rt::Value("6222020200112233") : rt::Value();
        }
        default: return {};
    }
}

}  // namespace

std::vector<std::string> longestCellsCut(rt::qt::DataWindowWidget& grid) {
    rt::dw::Engine& shown = grid.presenter().engine();
    if (!shown.hasDefinition()) return {};
    rt::dw::DataStore store;
    if (store.Create(shown.Describe("datawindow.syntax")) != 1) return {"does not load its own definition again"};
    retrieveEveryPeriod(store);
    const long row = store.InsertRow(0);
    for (int c = 1; c <= store.columnCount(); ++c)
        if (const rt::Value v = widestValue(store, c); !v.isNull()) store.SetItem(row, c, v);
    // The rows' own fields: a total over a made-up row is no sum anyone takes.
    std::vector<std::string> cut;
    for (const std::string& c : grid.cellsCutOf(store))
        if (store.Describe(c.substr(0, c.find(' ')) + ".band") == "detail") cut.push_back(c);
    return cut;
}

}  // namespace scn
