/*
 * Holds the table of what each kind of figure may be and applies it in three places: edit fields
 * when they are left, DataWindow columns through their validation expression, and whole grids
 * before a save. All of them draw on the same rule row, so bounds and wording agree. A column's
 * meaning is not stored separately: giveMeaning writes it as expression text and meaningOf
 * recognises it by comparing that text. An empty string means the figure passes. Dates not after
 * today have a separate rule outside the table.
 */
#include "corefun/figure_meanings.h"

#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/number_edit.h"
#include "runtime/core/system.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sys/text.h"

namespace corefun {

namespace {

// Bounds are built from text so that values such as 99999.99 are exact decimals.
rt::Decimal dec(const char* text) { return rt::Decimal::fromText(text); }

// One row per meaning, in the order of Figure. The upper bounds are what the desk's boxes and lists hold: an
// amount or a quantity of up to five whole places (so a quantity times a price stays far inside the money
// columns), points and totals of eight.
const std::vector<FigureRule>& rules() {
    // Built once, on first use. ruleOf indexes this list by the enum's value, so a new meaning
    // needs its row at the same position as in Figure; a misplaced row would give other meanings
    // the wrong bounds.
    static const std::vector<FigureRule> r = {
        {Figure::Count, dec("0"), true, dec("99999"), 0, "%s必须是0到99999之间的整数，请重新输入!"},
        {Figure::Seats, dec("0"), true, dec("9999"), 0, "%s必须是0到9999之间的整数，请重新输入!"},
        {Figure::Money, dec("0"), true, dec("99999.99"), 2, "%s必须是0到99999.99之间的金额(最多两位小数)，请重新输入!"},
        {Figure::Quantity, dec("0"), false, dec("99999.99"), 2, "%s必须大于零且不超过99999.99(最多两位小数)，请重新输入!"},
        {Figure::WholeQuantity, dec("1"), true, dec("99999"), 0, "%s必须是1到99999之间的整数，请重新输入!"},
        {Figure::GiftStock, dec("0"), true, dec("99999"), 0, "%s必须是0到99999之间的整数，请重新输入!"},
        {Figure::Stock, dec("0"), true, dec("99999.99"), 2, "%s必须是0到99999.99之间的数(最多两位小数)，请重新输入!"},
        {Figure::Days, dec("0"), true, dec("366"), 0, "%s必须是0到366之间的整数(天)，请重新输入!"},
        {Figure::Fraction, dec("0"), true, dec("1"), 4, "%s必须是0到1之间的数(1为不打折)，请重新输入!"},
        {Figure::Percent, dec("0"), true, dec("100"), 2, "%s必须是0到100之间的百分数，请重新输入!"},
        {Figure::Points, dec("0"), true, dec("99999999.99"), 2, "%s必须是0到99999999.99之间的积分，请重新输入!"},
        {Figure::GoodsPoints, dec("1"), true, dec("99999999.99"), 2, "%s必须是1到99999999.99之间的积分，请重新输入!"},
        {Figure::MoneyTotal, dec("0"), true, dec("99999999.99"), 2,
         "%s必须是0到99999999.99之间的金额(最多两位小数)，请重新输入!"},
        // A unit is at least a minute: no extension carries a service more than a day on (none adds nothing).
        {Figure::ServiceUnits, dec("0"), true, dec("1440"), 0,
         "%s必须是不小于零的整数，且一次所加时间不能超过24小时，请重新输入!"},
        {Figure::UnitMinutes, dec("0"), true, dec("1440"), 0, "%s必须是0到1440之间的整数(分钟)，请重新输入!"},
        {Figure::Commission, dec("0"), true, dec("99999"), 0, "%s必须是0到99999之间的整数，请重新输入!"},
        {Figure::RefreshSeconds, dec("1"), true, dec("32767"), 0, "%s必须是1到32767之间的整数(秒)，请重新输入!"},
        {Figure::CancelMinutes, dec("0"), true, dec("32767"), 0, "%s必须是0到32767之间的整数(分钟)，请重新输入!"},
    };
    return r;
}

std::string said(const FigureRule& r, std::string_view field) {
    std::string text = r.refusal;
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, field);
    return text;
}

// The column's validation for a meaning: empty passes, else within the bounds and its places.
std::string ruleText(Figure f, std::string_view column) {
    // For Days on a column n this gives: isnull(n) or (n >= 0 and n <= 366 and round(n, 0) = n).
    // meaningOf compares this text exactly, so every change to its form must reach both the
    // writing and the reading side, as it does while both call this function.
    const FigureRule& r = ruleOf(f);
    const std::string c(column);
    return "isnull(" + c + ") or (" + c + (r.minIncluded ? " >= " : " > ") + r.min.toString() + " and " + c +
           " <= " + r.max.toString() + " and round(" + c + ", " + std::to_string(r.places) + ") = " + c + ")";
}

}  // namespace

const FigureRule& ruleOf(Figure f) { return rules()[static_cast<std::size_t>(f)]; }

std::string refusalText(Figure f, std::string_view field) { return said(ruleOf(f), field); }

std::string figureRefusal(Figure f, const rt::Decimal& v, std::string_view field) {
    const FigureRule& r = ruleOf(f);
    // Rounding to the allowed places must leave the value unchanged: with 2 places 12.50 passes
    // and 12.345 is refused. For Quantity the lower bound is excluded, so 0 is refused and 0.01
    // passes.
    const bool fits = (r.minIncluded ? !(v < r.min) : v > r.min) && !(v > r.max) && v.round(r.places) == v;
    return fits ? std::string() : said(r, field);
}

std::string figureRefusal(Figure f, const rt::Value& v, std::string_view field) {
    // A null figure passes; whether a value is required is not decided here.
    if (v.isNull()) return {};
    return figureRefusal(f, v.toDecimal(), field);
}

std::string typedFigureRefusal(Figure f, std::string_view text, std::string_view field) {
    const rt::Value v = rt::numberOfText(text);
    // No number came out of the text: blank counts as empty and passes, anything else gets the
    // refusal.
    if (v.isNull()) return rt::trim(std::string(text)).empty() ? std::string() : said(ruleOf(f), field);
    return figureRefusal(f, v, field);
}

namespace {

// The one leave check of a number field: its rule's words, else the mask's (a figure the mask cannot hold
// was kept as typed, with no box amid the typing), told by name.
void refuseOnLeaving(rt::EditControl& field, std::string name, std::function<std::string(std::string_view)> rule) {
    // The check owns its name and rule, since it runs long after this call has returned. The mask
    // is consulted only when the rule has no objection, so one message appears at most, and false
    // marks the leave as refused.
    field.setLeaveCheck([name = std::move(name), rule = std::move(rule)](rt::EditControl& e) {
        std::string refused = rule(e.text());
        if (refused.empty()) refused = rt::numberPlacesRefusal(rt::numberMaskOf(e), e.text(), name);
        if (refused.empty()) return true;
        rt::messageBox("提示", refused, rt::Icon::Exclamation);
        return false;
    });
}

}  // namespace

void giveMeaning(rt::EditControl& field, Figure f, std::string name) {
    refuseOnLeaving(field, name, [f, name](std::string_view text) { return typedFigureRefusal(f, text, name); });
}

void giveBound(rt::EditControl& field, std::string name, OwnBound refusal) {
    // The bound is given the number rather than the text, and that value is null when the field is
    // blank.
    refuseOnLeaving(field, std::move(name),
                    [refusal = std::move(refusal)](std::string_view text) { return refusal(rt::numberOfText(text)); });
}

bool fieldsPass(std::initializer_list<rt::EditControl*> fields) {
    for (rt::EditControl* field : fields) {
        // Null entries are skipped. The first field that fails takes the focus and ends the walk,
        // so later fields are not checked in that call.
        if (!field || field->leavePasses(true)) continue;
        field->setFocus();
        return false;
    }
    return true;
}

void giveMeaning(rt::dw::DataWindow& dw, std::string_view column, Figure f, std::string_view name) {
    const std::string c(column);
    // Rule and message stand between double quotes in the Modify text, so the column and the name
    // must not contain one.
    dw.Modify(c + ".Validation=\"" + ruleText(f, column) + "\" " + c + ".ValidationMsg=\"" +
              said(ruleOf(f), name) + "\"");
}

std::optional<Figure> meaningOf(rt::dw::DataWindow& dw, std::string_view column) {
    const std::string rule = dw.Describe(std::string(column) + ".Validation");
    // Describe answers "?" for a property without a value and "!" for an invalid one; neither is a
    // rule.
    if (rule.empty() || rule == "?" || rule == "!") return std::nullopt;
    // Meanings with equal bounds and places share one text, and the first in the table is
    // returned: a Stock column comes back as Money. That is enough to test a value, but the
    // wording must come from elsewhere.
    for (const FigureRule& r : rules())
        if (rule == ruleText(r.figure, column)) return r.figure;
    return std::nullopt;
}

bool cellTextPasses(rt::dw::DataWindow& dw, std::string_view text) {
    const std::string column = dw.GetColumnName();
    if (column.empty()) return true;
    const std::optional<Figure> f = meaningOf(dw, column);
    // Only whether there is a refusal matters, so the field name is left empty. Columns without a
    // known meaning pass.
    return !f || typedFigureRefusal(*f, text, "").empty();
}

bool gridPasses(rt::dw::DataWindow& dw) {
    // Moves the text still being edited into the buffer; otherwise the loop below would test the
    // cell's old value.
    if (dw.AcceptText() != 1) return false;
    const long columns = std::atol(dw.Describe("DataWindow.Column.Count").c_str());
    // Columns are the outer loop, so a bad value in row 5 of column 1 is reported before one in
    // row 1 of column 2.
    for (long c = 1; c <= columns; ++c) {
        const std::string column = dw.Describe("#" + std::to_string(c) + ".Name");
        const std::optional<Figure> f = meaningOf(dw, column);
        if (!f) continue;
        for (long row = 1; row <= dw.RowCount(); ++row) {
            const rt::dw::RowStatus status = dw.GetItemStatus(row, 0);
            // Column 0 asks for the status of the whole row. Rows unchanged since retrieval and
            // new rows without input are skipped, so old values outside the bounds do not block a
            // save.
            if (status == rt::dw::RowStatus::NotModified || status == rt::dw::RowStatus::New) continue;
            if (figureRefusal(*f, dw.GetItem(row, column), "").empty()) continue;
            dw.ScrollToRow(row);
            dw.SetColumn(column);
            dw.setFocus();
            // The column's own message is shown, because it carries the field's name and the
            // wording of the meaning it was given.
            rt::messageBox("提示", dw.Describe(column + ".ValidationMsg"), rt::Icon::Exclamation);
            return false;
        }
    }
    return true;
}

namespace {

std::string dateAfterTodayText(std::string_view field) {
    std::string text = "%s不能晚于今天，请重新输入!";
    text.replace(text.find("%s"), 2, field);
    return text;
}

}  // namespace

std::string dateAfterTodayRefusal(const rt::Value& date, const rt::Date& today, std::string_view field) {
    // Today itself passes, and so does a null date.
    return !date.isNull() && today < date.toDate() ? dateAfterTodayText(field) : std::string();
}

void giveDateNotAfterToday(rt::dw::DataWindow& dw, std::string_view column, std::string_view name) {
    const std::string c(column);
    // today() is evaluated whenever the column is validated, so the limit moves on with the date.
    // meaningOf does not recognise this rule, so gridPasses does not test such a column again.
    dw.Modify(c + ".Validation=\"isnull(" + c + ") or date(" + c + ") <= today()\" " + c + ".ValidationMsg=\"" +
              dateAfterTodayText(name) + "\"");
}

}  // namespace corefun
