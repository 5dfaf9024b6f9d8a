#include "widgets/grid_definition.h"

#include <algorithm>
#include <cctype>

#include "runtime/core/graphic.h"
#include "runtime/dw/library.h"
#include "runtime/dw/syntax.h"

namespace widgets {

namespace {

// A value inside "..." of the definition text.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '~') out += '~';
        out += c;
    }
    return out + "\"";
}

// The width a header caption needs in the grid's 9-point face (Han characters about 12 pixels, others
// about 7, and the 3D border's room), in layout units: no column is narrower than its caption.
int captionWidth(std::string_view caption) {
    int px = 12;
    for (std::size_t i = 0; i < caption.size();) {
        const unsigned char b = static_cast<unsigned char>(caption[i]);
        const std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        px += len >= 3 ? 12 : 7;
        i += len;
    }
    return rt::pixelsToUnitsX(px);
}

bool isNumberType(std::string_view type) {
    const rt::Kind k = rt::dw::kindOfType(type);
    return k == rt::Kind::Decimal || k == rt::Kind::Long || k == rt::Kind::Number;
}

bool bankCard(const std::string& t) {
    return (t.find("信用卡") != std::string::npos || t.find("储蓄卡") != std::string::npos) &&
           t.find("号") != std::string::npos;
}

// Money that is an amount, not a quantity, a discount or points kept with two places.
bool amount(const std::string& caption) {
    for (const char* other : {"数量", "折扣", "积分", "%"})
        if (caption.find(other) != std::string::npos) return false;
    return true;
}

// The width the widest value a column shows needs in the grid's 9-point face, in layout units (digits about
// 7 pixels, marks 4, and the cell's room): a date or time through its format, an amount up to 99,999.99,
// a bank card's number of 16 digits. Other columns are sized by the window that lists them.
int dataWidth(const GridColumn& c) {
    std::string sample;
    if (c.type == "datetime") sample = c.format.empty() ? "yyyy-mm-dd hh:mm:ss" : c.format;
    else if (c.type == "date") sample = c.format.empty() ? "yyyy-mm-dd" : c.format;
    else if (c.type == "time") sample = c.format.empty() ? "hh:mm:ss" : c.format;
    else if (c.type == "decimal(2)" && c.format.find("0.00") != std::string::npos && amount(c.caption)) sample = "99,999.99";
    else if (c.type.rfind("char", 0) == 0 && (bankCard(c.caption) || bankCard(c.name)))
        sample = std::string(16, '9');
    if (sample.empty()) return 0;
    int px = 6;
    for (char ch : sample) px += std::isalnum(static_cast<unsigned char>(ch)) ? 7 : 4;
    return rt::pixelsToUnitsX(px);
}

// A column as wide as its caption and its widest value need.
int columnWidth(const GridColumn& c) { return std::max({c.width, captionWidth(c.caption), dataWidth(c)}); }

// An object of the summary line under `under`, whose cell stands at x with `width`.
std::string summaryObject(const GridTotal& t, const GridColumn& under, int x, int width, const GridLook& look) {
    const std::string place = " border=\"0\" color=\"" + std::to_string(look.captionColor) + "\" x=\"" +
                              std::to_string(x) + "\" y=\"" + std::to_string(look.captionY) +
                              "\" height=\"64\" width=\"" + std::to_string(width) + "\"";
    const std::string font = " font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
    if (!t.text.empty())
        return "text(band=summary alignment=\"1\" text=" + quoted(t.text) + place + " name=" + t.name + font;
    return "compute(band=summary alignment=\"1\" expression=" + quoted("sum(" + under.name + " for all)") + place +
           (under.format.empty() ? std::string() : " format=" + quoted(under.format)) + " name=" + t.name + font;
}

}  // namespace

std::string gridDefinition(const std::vector<GridColumn>& columns, std::string_view retrieve,
                           std::string_view arguments, std::string_view updateTable, GridUse use,
                           const GridLook& look, const GridLayout& layout) {
    const bool typed = !updateTable.empty() || use == GridUse::Entry;
    std::string d = "release 9;\n"
                    // Printed a little in from the paper's edge, where a printer can print.
                    "datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 "
                    "print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )\n"
                    "header(height=" + std::to_string(look.headerHeight) + " color=\"536870912\" )\n"
                    "summary(height=" + std::string(layout.summary.empty() ? "0" : "80") + " color=\"536870912\" )\n"
                    "footer(height=0 color=\"536870912\" )\n"
                    "detail(height=" + std::to_string(look.detailHeight) + " color=\"536870912\" )\n"
                    "table(";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns[i];
        if (i) d += "\n ";
        d += "column=(type=" + c.type;
        if (c.update) d += " update=yes";
        d += " updatewhereclause=" + std::string(c.key || look.whereClauseEveryColumn ? "yes" : "no");
        if (c.key) d += " key=yes";
        d += " name=" + c.name + " dbname=" + quoted(c.dbname.empty() ? c.name : c.dbname) + " )";
    }
    d += "\n retrieve=" + quoted(retrieve);
    if (!updateTable.empty())
        d += " update=" + quoted(updateTable) + " updatewhere=0 updatekeyinplace=" + (look.keyInPlace ? "yes" : "no");
    if (!arguments.empty()) d += " arguments=" + std::string(arguments);
    d += " )\n";
    // The cells left to right, as places in the table.
    std::vector<std::size_t> cells;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (layout.cells.empty()) cells.push_back(i);
    for (const std::string& name : layout.cells)
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == name) cells.push_back(i);
    std::vector<int> xs(columns.size(), 0), widths(columns.size(), 0);
    int x = 9;
    for (const std::size_t i : cells) {
        GridColumn c = columns[i];
        if (look.widen) c.width = columnWidth(c);
        xs[i] = x;
        widths[i] = c.width;
        if (look.headerHeight > 0)
            d += "text(band=header alignment=\"2\" text=" + quoted(c.caption) + " border=\"" +
                 std::to_string(look.captionBorder) + "\" color=\"" + std::to_string(look.captionColor) + "\" x=\"" +
                 std::to_string(x) + "\" y=\"" + std::to_string(look.captionY) + "\" height=\"64\" width=\"" +
                 std::to_string(c.width) + "\" name=" + c.name +
                 "_t font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        const int tab = c.tab >= 0 ? c.tab : typed ? static_cast<int>(i + 1) * 10 : look.untabbed;
        // Amounts, quantities and counts stand right, where their places line up.
        d += "column(band=detail id=" + std::to_string(i + 1) + " alignment=\"" + (isNumberType(c.type) ? "1" : "0") +
             "\" tabsequence=" + std::to_string(tab) + " border=\"0\" color=\"33554432\" x=\"" +
             std::to_string(x) + "\" y=\"4\" height=\"" + std::to_string(look.cellHeight) + "\" width=\"" +
             std::to_string(c.width) + "\"";
        // A grid that saves takes typing only in the columns its update writes: a cell the save leaves out
        // would show a value that is never stored. It keeps its place in the tab order (the keys still walk
        // over it) and is protected.
        if (!updateTable.empty() && !c.update) d += " protect=\"1\"";
        if (!c.format.empty()) d += " format=" + quoted(c.format);
        if (c.fitsTexts) d += " width.autosize=yes";
        d += " name=" + c.name + (c.edit.empty() ? std::string() : " " + c.edit) +
             " font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        x += c.width + 10;
    }
    for (const GridTotal& t : layout.summary)
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == t.under) d += summaryObject(t, columns[i], xs[i], widths[i], look);
    return d;
}

std::string reportDefinition(const std::vector<GridColumn>& columns, std::string_view retrieve,
                             std::string_view arguments, const std::vector<std::string>& totals,
                             const std::vector<ReportHeading>& headings) {
    std::string d = gridDefinition(columns, retrieve, arguments);
    const int lift = headings.empty() ? 0 : 84;
    // The header holds the heading line and then the captions; the summary holds the totals.
    d.replace(d.find("header(height=76"), 16, "header(height=" + std::to_string(76 + lift));
    d.replace(d.find("summary(height=0"), 16, totals.empty() ? "summary(height=0" : "summary(height=80");
    if (lift) {
        const std::string captions = "band=header alignment=\"2\"";
        for (std::size_t at = d.find(captions); at != std::string::npos; at = d.find(captions, at + 1)) {
            const std::size_t y = d.find(" y=\"4\"", at);
            d.replace(y, 6, " y=\"" + std::to_string(4 + lift) + "\"");
        }
    }
    int x = 9;
    for (const ReportHeading& h : headings) {
        d += "text(band=header alignment=\"0\" text=" + quoted(h.text) + " border=\"0\" color=\"33554432\" x=\"" +
             std::to_string(x) + "\" y=\"4\" height=\"64\" width=\"" + std::to_string(h.width) + "\" name=" + h.name +
             " font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        x += h.width + 10;
    }
    if (!totals.empty())
        d += "text(band=summary alignment=\"0\" text=\"合计\" border=\"0\" color=\"33554432\" x=\"9\" y=\"4\" "
             "height=\"64\" width=\"200\" name=t_total font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" "
             "background.color=\"536870912\" )\n";
    for (const std::string& total : totals) {
        int cx = 9;
        for (const GridColumn& c : columns) {
            const int w = columnWidth(c);
            if (c.name == total) {
                d += summaryObject({total, "c_" + total, ""}, c, cx, w, kHouseLook);
                break;
            }
            cx += w + 10;
        }
    }
    return d;
}

void ensureDefinition(std::string_view name, const std::string& text) {
    if (!rt::dw::findDefinition(name)) rt::dw::registerDefinition(name, text);
}

}  // namespace widgets
