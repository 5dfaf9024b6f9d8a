#include "tests/scenarios/runner/longest_cells.h"

#include <QFontMetricsF>

#include <cstdlib>
#include <cstring>

#include "corefun/globals.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/datawindow.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/fonts.h"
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

// Numbers made from the clock, or from the day and a counter, by the stored column they are kept in: their
// widest text is the widest the form can give (each field the widest value it takes in the column's font),
// whatever day or hour the sweep runs. Form letters: yy year, MM month, dd day, hh hour, mm minute, ss
// second, ff hundredth, n a counter's digit.
struct ClockNumber {
    const char* column;
    const char* form;
};
constexpr ClockNumber kClockNumbers[] = {
    {"member_consumption.id", "yyMMddhhmmssff"},        {"member_consumption_line.id", "yyMMddhhmmssff"},
    {"member_consumption_line.id_2", "yyMMddhhmmssff"}, {"stock_out.出库编号", "yyMMddhhmmssff"},
    {"checkout.单号", "yyMMddnnnnn"},                   {"bill_history.单号", "yyMMddnnnnn"},
    {"joint_payment.单号", "yyMMddnnnnn"},              {"member_payment.单号", "yyMMddnnnnn"},
};

const char* clockForm(const std::string& dbname) {
    for (const ClockNumber& n : kClockNumbers)
        if (dbname == n.column) return n.form;
    return nullptr;
}

// The widest text of `form` in `font`.
std::string widestOfForm(const std::string& form, const QFont& font) {
    const QFontMetricsF fm(font);
    const auto widest = [&fm](int from, int to, int digits) {
        QString best;
        for (int v = from; v <= to; ++v) {
            const QString t = QString::number(v).rightJustified(digits, '0');
            if (best.isEmpty() || fm.horizontalAdvance(t) > fm.horizontalAdvance(best)) best = t;
        }
        return best.toStdString();
    };
    std::string out;
    for (std::size_t i = 0; i < form.size();) {
        const std::string field = form.substr(i, 2);
        if (form[i] == 'n') out += widest(0, 9, 1), i += 1;
        else if (field == "yy" || field == "ff") out += widest(0, 99, 2), i += 2;
        else if (field == "MM") out += widest(1, 12, 2), i += 2;
        else if (field == "dd") out += widest(1, 31, 2), i += 2;
        else if (field == "hh") out += widest(0, 23, 2), i += 2;
        else out += widest(0, 59, 2), i += 2;  // mm, ss
    }
    return out;
}

// The font a grid object's text is drawn in, as its definition gives it.
QFont objectFont(const rt::dw::Section& shown) {
    return rt::qt::mapFont(QString::fromStdString(shown.get("font.face")),
                           rt::qt::fontPixels(std::atoi(shown.get("font.height").c_str())),
                           std::atoi(shown.get("font.weight").c_str()), false, false);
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
            if (const char* form = clockForm(col.dbname())) return rt::Value(widestOfForm(form, objectFont(*shown)));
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
