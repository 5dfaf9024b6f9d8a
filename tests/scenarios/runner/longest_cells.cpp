#include "tests/scenarios/runner/longest_cells.h"

#include <QPainter>
#include <QPixmap>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "corefun/globals.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_view.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/dates.h"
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

// The numbers the program makes from the clock, as they are stored: a stamp "yymmddhhmmssff" (goods-out
// numbers, member purchases, a walk-in's number, the ids of new rows) and a day's sequence, "yymmdd" and
// three to five digits (goods-in numbers, bill numbers). Their digits are those of the moment they were
// made: the stored ones are the day's and say nothing of the widest the form gives.
enum class ClockForm { Stamp, DaySequence };

bool digitsAt(const std::string& v, std::size_t at, int least, int most) {
    const int n = (v[at] - '0') * 10 + (v[at + 1] - '0');
    return n >= least && n <= most;
}

std::optional<ClockForm> clockFormOf(const std::string& v) {
    if (v.size() < 9 || v.size() > 14 || v.find_first_not_of("0123456789") != std::string::npos) return {};
    if (!digitsAt(v, 2, 1, 12) || !digitsAt(v, 4, 1, 31)) return {};
    if (v.size() == 14)
        return digitsAt(v, 6, 0, 23) && digitsAt(v, 8, 0, 59) && digitsAt(v, 10, 0, 59) ? std::optional(ClockForm::Stamp)
                                                                                       : std::nullopt;
    return v.size() <= 11 ? std::optional(ClockForm::DaySequence) : std::nullopt;
}

// The stored columns that keep numbers made from the clock, or from the day and a counter, with the form and
// length of their numbers: a list that has none of them yet is judged at their widest too.
struct ClockColumn {
    const char* column;
    ClockForm form;
    std::size_t length;
};
constexpr ClockColumn kClockColumns[] = {
    {"member_consumption.id", ClockForm::Stamp, 14},        {"member_consumption_line.id", ClockForm::Stamp, 14},
    {"member_consumption_line.id_2", ClockForm::Stamp, 14}, {"stock_out.出库编号", ClockForm::Stamp, 14},
    {"checkout.单号", ClockForm::DaySequence, 11},          {"bill_history.单号", ClockForm::DaySequence, 11},
    {"joint_payment.单号", ClockForm::DaySequence, 11},     {"member_payment.单号", ClockForm::DaySequence, 11},
};

// The forms of clock-made numbers column `name` holds in `rows`, with the longest length of each.
void clockFormsIn(rt::dw::Engine& rows, const std::string& name, std::map<ClockForm, std::size_t>& forms) {
    if (rows.columnNumber(name) <= 0) return;
    for (long r = 1; r <= rows.RowCount(); ++r) {
        const std::string v = rows.GetItemString(r, name);
        if (const std::optional<ClockForm> f = clockFormOf(v)) forms[*f] = std::max(forms[*f], v.size());
    }
}

// The tables a query reads: the names after its "from" and "join" words.
std::vector<std::string> tablesRead(const std::string& sql) {
    std::vector<std::string> words, tables;
    std::string word;
    for (const char ch : sql + " ") {
        if (ch == ' ' || ch == '\n' || ch == '\t' || ch == ',' || ch == '(' || ch == ')') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else if (ch != '"' && ch != '~') {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if ((words[i] == "from" || words[i] == "join") && words[i + 1] != "select") tables.push_back(words[i + 1]);
    return tables;
}

// The forms of clock-made numbers of the stored column a grid column reads ("table.column", or a bare name
// in the tables its query reads): those its kind of column keeps, and those the database holds in it (a
// list that opens empty, or shows one card's rows, comes to show them too).
void clockFormsStored(const rt::dw::Definition& d, const rt::dw::ColumnDef& col, std::map<ClockForm, std::size_t>& forms) {
    std::string name = col.dbname();
    std::vector<std::string> tables;
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
        tables.push_back(name.substr(0, dot));
        name = name.substr(dot + 1);
    } else {
        tables = tablesRead(d.retrieve());
    }
    for (const ClockColumn& known : kClockColumns)
        if (col.dbname() == known.column) forms[known.form] = std::max(forms[known.form], known.length);
    const auto quoted = [](const std::string& n) {
        std::string q = "\"";
        for (const char ch : n) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        return q + "\"";
    };
    for (const std::string& t : tables) {
        rt::sql::Cursor rows = corefun::sqlca().open("select distinct " + quoted(name) + " from " + quoted(t));
        if (!rows.isOpen()) continue;
        while (rows.next()) {
            const rt::Value v = rows.get(0);
            if (v.isNull()) continue;
            const std::string text = v.toString();
            if (const std::optional<ClockForm> f = clockFormOf(text)) forms[*f] = std::max(forms[*f], text.size());
        }
    }
}

// A value made of parts (a date's year, its month and day, an hour ...), each taking one of `counts[i]`
// choices: the choices that make it widest as `width` measures the whole, each part tried at every choice
// while the others are held.
std::vector<int> widestChoices(const std::vector<int>& counts, const std::function<int(const std::vector<int>&)>& width) {
    std::vector<int> best(counts.size(), 0);
    for (std::size_t part = 0; part < counts.size(); ++part) {
        int most = -1, pick = 0;
        for (int choice = 0; choice < counts[part]; ++choice) {
            best[part] = choice;
            if (const int w = width(best); w > most) most = w, pick = choice;
        }
        best[part] = pick;
    }
    return best;
}

std::string twoDigits(int n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

// Every day of a leap year.
const std::vector<std::pair<int, int>>& daysOfAYear() {
    static const std::vector<std::pair<int, int>> days = [] {
        std::vector<std::pair<int, int>> out;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= rt::daysInMonth(2028, m); ++d) out.emplace_back(m, d);
        return out;
    }();
    return days;
}

// The widest number of the form and length: its year, its month and day, hour, minute, second and
// hundredths, or the sequence's digits, each at its widest.
std::string widestClockNumber(ClockForm form, std::size_t length, const std::function<int(const std::string&)>& width) {
    const std::size_t sequence = form == ClockForm::Stamp ? 0 : length - 6;
    const auto compose = [&](const std::vector<int>& c) {
        const auto [month, day] = daysOfAYear()[static_cast<std::size_t>(c[1])];
        std::string n = twoDigits(c[0]) + twoDigits(month) + twoDigits(day);
        if (form == ClockForm::Stamp) return n + twoDigits(c[2]) + twoDigits(c[3]) + twoDigits(c[4]) + twoDigits(c[5]);
        for (std::size_t i = 0; i < sequence; ++i) n += static_cast<char>('0' + c[2 + i]);
        return n;
    };
    std::vector<int> counts = {100, static_cast<int>(daysOfAYear().size())};
    if (form == ClockForm::Stamp) counts.insert(counts.end(), {24, 60, 60, 100});
    else counts.insert(counts.end(), sequence, 10);
    return compose(widestChoices(counts, [&](const std::vector<int>& c) { return width(compose(c)); }));
}

// The widest date, time or date-time the column shows through its format, of a year of this century:
// its year, month and day, hour, minute and second each at its widest.
rt::Value widestMoment(rt::Kind kind, const std::function<int(const rt::Value&)>& width) {
    const bool date = kind != rt::Kind::Time, time = kind != rt::Kind::Date;
    const auto compose = [&](const std::vector<int>& c) {
        std::size_t i = 0;
        rt::DateTime at{rt::Date{2026, 8, 28}, rt::Time{20, 58, 58}};
        if (date) {
            at.date.year = 2000 + c[i++];
            const auto [month, day] = daysOfAYear()[static_cast<std::size_t>(c[i++])];
            at.date.month = month;
            at.date.day = day;
            if (!at.date.valid()) at.date.day = 28;  // 29 February of a common year
        }
        if (time) at.time = rt::Time{c[i], c[i + 1], c[i + 2]};
        return kind == rt::Kind::Date ? rt::Value(at.date) : kind == rt::Kind::Time ? rt::Value(at.time) : rt::Value(at);
    };
    std::vector<int> counts;
    if (date) counts.insert(counts.end(), {100, static_cast<int>(daysOfAYear().size())});
    if (time) counts.insert(counts.end(), {24, 60, 60});
    return compose(widestChoices(counts, [&](const std::vector<int>& c) { return width(compose(c)); }));
}

// The stored columns that keep the names a person types of goods, gifts, members and tables, wherever a
// list shows them again: their field takes as many characters as the column declares.
struct NameColumn {
    const char* table;
    const char* column;
};
constexpr NameColumn kNameColumns[] = {
    {"goods", "商品名称"},         {"stock_in", "商品名称"},         {"stock_out", "商品名称"},
    {"member_consumption_line", "name"}, {"redemption_goods", "name"}, {"points_redemption", "name"},
    {"member_card", "会员姓名"},   {"member_consumption", "name"},   {"dining_table", "餐台名称"},
};

// The characters the declared type of a stored column takes ("VARCHAR(60)": 60), 0 when it declares none.
long declaredLength(const std::string& table, const std::string& column) {
    rt::sql::Cursor rows = corefun::sqlca().open("select type from pragma_table_info(?) where name = ?",
                                                 {rt::Value(table), rt::Value(column)});
    if (!rows.isOpen() || !rows.next()) return 0;
    const std::string type = rows.get(0).toString();
    const std::size_t open = type.find('(');
    return open == std::string::npos ? 0 : std::atol(type.c_str() + open + 1);
}

// The stored column a grid column reads: "table.column" as its dbname says, or the column (or what the select
// names by it: `"商品名称" as "项目名称"`) in the tables its query reads.
std::vector<std::pair<std::string, std::string>> storedColumnsRead(const rt::dw::Definition& d,
                                                                   const rt::dw::ColumnDef& col) {
    const std::string db = col.dbname();
    if (const std::size_t dot = db.find('.'); dot != std::string::npos) return {{db.substr(0, dot), db.substr(dot + 1)}};
    std::string source = db;
    const std::string sql = d.retrieve();
    for (const std::string as : {" as \"" + db + "\"", " as " + db + " ", " as " + db + ","}) {
        const std::size_t at = sql.find(as);
        if (at == std::string::npos) continue;
        std::size_t begin = at;
        while (begin > 0 && sql[begin - 1] != ' ' && sql[begin - 1] != ',' && sql[begin - 1] != '(') --begin;
        std::string expr = sql.substr(begin, at - begin);
        if (const std::size_t dot = expr.rfind('.'); dot != std::string::npos) expr = expr.substr(dot + 1);
        std::erase(expr, '"');
        source = expr;
        break;
    }
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& t : tablesRead(sql)) out.emplace_back(t, source);
    return out;
}

// The widest name the column may come to show: as many characters as the field it was typed into takes.
long nameLength(const rt::dw::Definition& d, const rt::dw::ColumnDef& col) {
    long most = 0;
    for (const auto& [table, column] : storedColumnsRead(d, col))
        for (const NameColumn& n : kNameColumns)
            if (table == n.table && column == n.column) most = std::max(most, declaredLength(table, column));
    return most;
}

// Column `c` (1-based) is shown in the detail band as its value reads through its format: not through a
// code table, whose texts the stored data give.
bool shownAsItIs(rt::dw::DataStore& store, int c) {
    const rt::dw::Definition& d = store.definition();
    const rt::dw::ColumnDef& col = d.columns[c - 1];
    const rt::dw::Section* shown = d.object(col.name());
    if (!shown || shown->kind != "column" || store.Describe(col.name() + ".band") != "detail") return false;
    return !(shown->has("dddw.name") || shown->has("ddlb.limit") || shown->has("values") || col.has("values") ||
             shown->has("radiobuttons.columns"));
}

// The widest amount or bank card's number column `c` (1-based) shows, null where the stored data judge it.
rt::Value widestValue(rt::dw::DataStore& store, int c) {
    if (!shownAsItIs(store, c)) return {};
    const rt::dw::Definition& d = store.definition();
    const rt::dw::ColumnDef& col = d.columns[c - 1];
    const bool list = d.datawindow() && std::atoi(d.datawindow()->get("processing").c_str()) == 1;
    switch (col.kind()) {
        case rt::Kind::Decimal:
            return holdsMoney(store, col.name()) && namesAnAmount(d, col.name())
                       ? rt::Value(rt::Decimal::fromText("99999.99"))
                       : rt::Value();
        case rt::Kind::String: {
            // A list's names (a form's fields are judged by the stored data).
            if (const long name = list ? nameLength(d, col) : 0; name > 0) {
                std::string widest;
                for (long i = 0; i < name; ++i) widest += "餐";
                return rt::Value(widest);
            }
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
    // The numbers made from the clock among the rows of every period and those the window shows now.
    std::map<int, std::map<ClockForm, std::size_t>> clockNumbers;
    for (int c = 1; c <= store.columnCount(); ++c) {
        const rt::dw::ColumnDef& col = store.definition().columns[c - 1];
        if (col.kind() != rt::Kind::String) continue;
        std::map<ClockForm, std::size_t> forms;
        clockFormsIn(store, col.name(), forms);
        clockFormsIn(shown, col.name(), forms);
        clockFormsStored(store.definition(), col, forms);
        if (!forms.empty()) clockNumbers[c] = forms;
    }
    const long row = store.InsertRow(0);
    for (int c = 1; c <= store.columnCount(); ++c)
        if (const rt::Value v = widestValue(store, c); !v.isNull()) store.SetItem(row, c, v);
    {
        // The values made from the clock at their widest, measured as the grid paints the column: through
        // its format, in its own font, on this screen.
        rt::dw::Presenter measure(store);
        QPixmap scratch(1, 1);
        QPainter p(&scratch);
        rt::qt::QtCanvas canvas(&p, {1, 1});
        for (int c = 1; c <= store.columnCount(); ++c) {
            const rt::dw::ColumnDef& col = store.definition().columns[c - 1];
            const rt::dw::Section* obj = store.definition().object(col.name());
            if (!obj || !shownAsItIs(store, c)) continue;
            const auto shownWidth = [&](const rt::Value& v) {
                store.SetItem(row, c, v);
                return measure.textWidth(canvas, *obj, row, measure.objectText(*obj, row, measure.context(false)));
            };
            if (col.kind() == rt::Kind::Date || col.kind() == rt::Kind::DateTime || col.kind() == rt::Kind::Time) {
                store.SetItem(row, c, widestMoment(col.kind(), shownWidth));
                continue;
            }
            const auto found = clockNumbers.find(c);
            if (found == clockNumbers.end()) continue;
            const auto width = [&](const std::string& t) { return shownWidth(rt::Value(t)); };
            std::string widest;
            for (const auto& [form, length] : found->second)
                if (std::string n = widestClockNumber(form, length, width); widest.empty() || width(n) > width(widest))
                    widest = n;
            store.SetItem(row, c, rt::Value(widest));
        }
    }
    // The rows' own fields: a total over a made-up row is no sum anyone takes.
    std::vector<std::string> cut;
    for (const std::string& c : grid.cellsCutOf(store))
        if (store.Describe(c.substr(0, c.find(' ')) + ".band") == "detail") cut.push_back(c);
    return cut;
}

}  // namespace scn
