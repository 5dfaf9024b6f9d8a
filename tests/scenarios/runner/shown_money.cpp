#include "tests/scenarios/runner/shown_money.h"

#include <QLineEdit>
#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>

#include "runtime/core/controls.h"
#include "runtime/core/number_edit.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/syntax.h"
#include "runtime/qt/dw_widget.h"

namespace scn {

namespace {

// An amount of two places: a sign, an optional yuan sign, digits (grouped by threes or not), the point
// and two digits.
bool readsAsMoney(const std::string& t) {
    static const std::regex money(R"(^-?(￥)?-?(\d{1,3}(,\d{3})+|\d+)\.\d\d$)");
    return std::regex_match(t, money);
}

// The number of places a numeric display format shows after its point ("#,##0.00" 2, "0.00##" 2 to 4:
// -1, "[general]" or none: -2).
int placesOf(const std::string& formatAttribute) {
    // A format given by an expression is read by its default (what stands before the tab).
    const std::string format = formatAttribute.substr(0, formatAttribute.find('\t'));
    if (format.empty() || format == "?" || format == "!" || format == "[general]" || format == "[General]") return -2;
    const std::size_t point = format.find('.');
    if (point == std::string::npos) return 0;
    int zeros = 0, hashes = 0;
    for (std::size_t i = point + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i)
        (format[i] == '0' ? zeros : hashes)++;
    return hashes ? -1 : zeros;
}

// The places after the point of a numeric edit mask: '#' and '0' alike, as the field always shows them
// ("#####0.00" 2, "#####" 0).
int maskPlaces(const std::string& mask) {
    const std::size_t point = mask.find('.');
    if (point == std::string::npos) return 0;
    return static_cast<int>(std::count_if(mask.begin() + static_cast<long>(point) + 1, mask.end(),
                                          [](char c) { return c == '#' || c == '0'; }));
}

// A number of `places` places, a digit before the point: "7.00" for two, "1,250.5" for one.
bool readsWithPlaces(const std::string& t, int places) {
    const std::regex number("^-?(\\d{1,3}(,\\d{3})+|\\d+)\\.\\d{" + std::to_string(places) + "}$");
    return std::regex_match(t, number);
}

bool isNumberColumn(rt::dw::DataWindow& dw, const std::string& o) {
    const rt::Kind k = rt::dw::kindOfType(dw.Describe(o + ".coltype"));
    return k == rt::Kind::Decimal || k == rt::Kind::Long || k == rt::Kind::Number;
}

bool isMoneyObject(rt::dw::DataWindow& dw, const rt::dw::Presenter::ShownFigure& f) {
    const std::string kind = dw.Describe(f.object + ".type");
    const int places = placesOf(dw.Describe(f.object + ".format"));
    // A money column shows two places or the general format; a whole-number format (卡积分 "#,##0") says
    // the column counts something else than money.
    if (kind == "column") return holdsMoney(dw, f.object);
    // A computed figure: a decimal shown as two places, or through the general format (a sum of amounts).
    return kind == "compute" && f.value.kind() == rt::Kind::Decimal && (places == 2 || places == -2);
}

void gridMoney(rt::qt::DataWindowWidget& grid, rt::dw::DataWindow& dw, const std::string& name,
               std::vector<std::string>& out) {
    std::set<std::string> told, left;
    const bool list = dw.Describe("datawindow.processing") == "1";
    // The number columns are read from the definition as well, so that a list opened without rows (most
    // windows as the menu opens them) is checked too. A form's number fields stand right as a list's
    // figures do.
    {
        const std::string objects = dw.Describe("datawindow.objects") + "\t";
        for (std::size_t start = 0, tab; (tab = objects.find('\t', start)) != std::string::npos; start = tab + 1) {
            const std::string o = objects.substr(start, tab - start);
            if (o.empty() || dw.Describe(o + ".type") != "column" || dw.Describe(o + ".band") != "detail") continue;
            if (dw.Describe(o + ".visible") == "0" || std::atol(dw.Describe(o + ".width").c_str()) <= 0) continue;
            // Every figure stands right: an amount, a quantity, a count.
            if (!isNumberColumn(dw, o)) continue;
            const std::string a = dw.Describe(o + ".alignment");
            if (a != "1" && left.insert(o).second)
                out.push_back(name + " " + o + " stands " + (a == "2" ? "centred" : "left") + " (alignment " + a + ")");
        }
    }
    for (const auto& f : grid.presenter().shownFigures()) {
        if (!isMoneyObject(dw, f)) continue;
        if (!f.text.empty() && !readsAsMoney(f.text) && told.insert(f.object).second)
            out.push_back(name + " " + f.object + " row " + std::to_string(f.row) + " \"" + f.text +
                          "\" is no amount of two places");
        if (list && f.alignment != 1 && left.insert(f.object).second)
            out.push_back(name + " " + f.object + " stands " + (f.alignment == 2 ? "centred" : "left") +
                          " (alignment " + std::to_string(f.alignment) + ")");
    }
    // A figure being typed into a cell stands where the cell's figures stand.
    if (auto* le = qobject_cast<QLineEdit*>(grid.editor()); le && le->isVisible()) {
        const std::string column = dw.GetColumnName();
        if (!column.empty() && isNumberColumn(dw, column) && !(le->alignment() & Qt::AlignRight))
            out.push_back(name + " " + column + " (the cell being edited) stands " +
                          (le->alignment() & Qt::AlignHCenter ? "centred" : "left"));
    }
}

}  // namespace

std::vector<std::string> amountsNotShownInText(const std::string& text) {
    std::vector<std::string> out;
    // A figure after a yuan sign, or before 元 (blanks between allowed).
    static const std::regex amount(R"((?:￥|¥)\s*(-?[\d,]*\.?\d+)|(-?[\d,]*\.?\d+)\s*元)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), amount); it != std::sregex_iterator(); ++it) {
        const std::string figure = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        if (!readsAsMoney(figure)) out.push_back("\"" + it->str() + "\"");
    }
    return out;
}

bool holdsMoney(rt::dw::Engine& dw, const std::string& object) {
    const int places = placesOf(dw.Describe(object + ".format"));
    return dw.Describe(object + ".coltype") == "decimal(2)" && (places == 2 || places == -2);
}

std::vector<std::string> moneyNotShown(QWidget* top, const std::function<rt::Object*(const QWidget*)>& objectOf,
                                       const std::function<std::string(const QWidget*)>& nameOf) {
    std::vector<std::string> out;
    if (!top) return out;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top) || w->isWindow()) continue;
        const std::string name = nameOf(w);
        if (name.empty()) continue;
        rt::Object* o = objectOf(w);
        if (auto* grid = dynamic_cast<rt::qt::DataWindowWidget*>(w)) {
            if (auto* dw = dynamic_cast<rt::dw::DataWindow*>(o)) gridMoney(*grid, *dw, name, out);
        } else if (auto* field = dynamic_cast<rt::EditControl*>(o)) {
            auto* le = qobject_cast<QLineEdit*>(w);
            if (!le) continue;
            const std::string mask = rt::numberMaskOf(*field);
            // A plain field the window fills with an amount is a number field all the same.
            if (mask.empty()) {
                if (readsAsMoney(le->displayText().toStdString()) && !(le->alignment() & Qt::AlignRight))
                    out.push_back(name + " (a field of money, \"" + le->displayText().toStdString() + "\") stands " +
                                  (le->alignment() & Qt::AlignHCenter ? "centred" : "left"));
                continue;
            }
            if (!(le->alignment() & Qt::AlignRight))
                out.push_back(name + " (a number field) stands " + (le->alignment() & Qt::AlignHCenter ? "centred" : "left"));
            // A mask with places after its point shows them all, whoever set the text.
            // Typing is kept as typed until the field is left.
            auto* em = dynamic_cast<rt::EditMask*>(o);
            const bool decimal = em ? em->maskType() == rt::EditMask::MaskType::Decimal
                                    : dynamic_cast<rt::NumberEdit*>(o) != nullptr;
            const int places = maskPlaces(mask);
            if (!decimal || places == 0 || field->modifiedPending()) continue;
            const std::string t = le->displayText().toStdString();
            if (!t.empty() && !readsWithPlaces(t, places))
                out.push_back(name + " \"" + t + "\" is no number of " + std::to_string(places) + " places");
        }
    }
    return out;
}

}  // namespace scn
