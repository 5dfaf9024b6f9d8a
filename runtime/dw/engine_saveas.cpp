// SaveAs: the rows that pass the filter, as tab-separated text, CSV, an HTML table or an .xls workbook.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/xls_writer.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace rt::dw {

// Turns the filtered rows into an export, either text built in memory or a workbook filled row by
// row, and writes it to a path. Two families share the writers: SaveAs and exportText take every
// column in number order with its stored value, while the "shown" calls take the visible detail
// objects from left to right, with display texts and computed values. Text goes through textTable,
// which pulls rows from a callback, and workbooks go through XlsWriter. The calls that take a path
// clear saveError_, need a loaded definition and check the target before gathering rows, then
// return 1 or -1. The hook, held in a function-local static, supplies the arguments for the SaveAs
// without parameters.
SaveAsHook& saveAsHookRef() {
    static SaveAsHook h;
    return h;
}
void setSaveAsHook(SaveAsHook hook) { saveAsHookRef() = std::move(hook); }
bool hasSaveAsHook() { return static_cast<bool>(saveAsHookRef()); }

namespace {

// Quotes a field only when it holds a comma, a quote or a line break, and doubles each inner
// quote: a"b becomes "a""b". Other fields pass unchanged.
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The spreadsheet's number format for an object's display format: a pattern of digits ("#,##0.00",
// "0.00", "￥#,##0.00") carries over, so that an amount stays a number and reads with its two places; any
// other (general, dates, masks with letters) leaves the number general.
std::string spreadsheetNumberFormat(const std::string& format) {
    std::string_view f = format;
    constexpr std::string_view kYuan = "￥";
    if (f.substr(0, kYuan.size()) == kYuan) f.remove_prefix(kYuan.size());
    // After an optional leading yuan sign the rest must consist of # 0 , and . with at least one #
    // or 0. So "#,##0.00" passes, while "," and "0.00%" give an empty result. The caller gets the
    // whole format back, sign included.
    if (f.empty() || f.find_first_not_of("#0,.") != std::string_view::npos || f.find_first_of("#0") == std::string_view::npos)
        return {};
    return format;
}

// Works in one pass over the source, so the ampersands it writes are not escaped again.
std::string htmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// Takes a 1-based column number. With headingTexts_ on, the text object named after the column
// plus "_t" wins, even if its text is empty; otherwise the database name is used, and the column
// name when that is empty too.
std::string Engine::headingOf(int column) const {
    const ColumnDef& col = def_.columns[column - 1];
    if (headingTexts_)
        if (const Section* t = def_.object(col.name() + "_t"); t && t->kind == "text") return t->get("text");
    const std::string db = col.dbname();
    return db.empty() ? col.name() : db;
}

namespace {

// A value as one cell of a text export: line breaks and tabs (two cells pasted into a name) become blanks,
// so the value stays one cell of one row; other control characters are dropped; a text a spreadsheet would
// run as a formula (starting with =, +, - or @) is led by an apostrophe, so that it stays text.
std::string textCell(const Value& v) {
    if (v.isNull()) return {};
    std::string out = printableText(v.toString());
    // Only string values get the apostrophe: the number -5 stays -5, while the string "-5" becomes
    // '-5. The test runs on the cleaned text, so it sees the first character that will really be
    // written.
    if (v.kind() == Kind::String && !out.empty() && std::string_view("=+-@").find(out.front()) != std::string_view::npos)
        out.insert(out.begin(), '\'');
    return out;
}

// The one writer of text exports: tab-separated text, CSV or an HTML table, under `headings` (none: no heading
// line), a line per row.
std::string textTable(SaveAsType type, const std::vector<std::string>& headings,
                      const std::function<void(const std::function<void(const std::vector<Value>&)>&)>& rows) {
    std::string out;
    if (type == SaveAsType::HTMLTable) {
        out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<table>\n";
        if (!headings.empty()) {
            out += "<tr>";
            for (const auto& h : headings) out += "<th>" + htmlEscape(textCell(Value(h))) + "</th>";
            out += "</tr>\n";
        }
        rows([&](const std::vector<Value>& cells) {
            out += "<tr>";
            // Cleaning comes before escaping, so the apostrophe test sees the value's own first
            // character and not an escape sequence.
            for (const Value& v : cells) out += "<td>" + htmlEscape(textCell(v)) + "</td>";
            out += "</tr>\n";
        });
        out += "</table>\n";
        return out;
    }
    // Any type other than HTMLTable and CSV comes out tab-separated. Those fields need no quoting,
    // because textCell has already removed tabs and line breaks.
    const bool csv = type == SaveAsType::CSV;
    auto line = [&](const std::vector<std::string>& fields) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) out += csv ? ',' : '\t';
            out += csv ? csvField(fields[i]) : fields[i];
        }
        out += "\r\n";
    };
    if (!headings.empty()) {
        std::vector<std::string> heads;
        for (const auto& h : headings) heads.push_back(textCell(Value(h)));
        line(heads);
    }
    std::vector<std::string> fields;
    rows([&](const std::vector<Value>& cells) {
        fields.clear();
        for (const Value& v : cells) fields.push_back(textCell(v));
        line(fields);
    });
    return out;
}

}  // namespace

std::string Engine::exportText(SaveAsType type, bool heading) const {
    const int n = columnCount();
    std::vector<std::string> heads;
    if (heading)
        for (int c = 1; c <= n; ++c) heads.push_back(headingOf(c));
    // An empty list means "no heading line" to textTable, so a requested heading over zero columns
    // gets one blank entry to keep its line.
    if (heading && heads.empty()) heads.emplace_back();
    std::vector<Value> cells(n);
    return textTable(type, heads, [&](const std::function<void(const std::vector<Value>&)>& row) {
        for (const Row& r : store_->primary) {
            for (int c = 0; c < n; ++c) cells[c] = store_->value(r, c + 1);
            row(cells);
        }
    });
}

// A missing definition returns -1 with saveError_ empty; a refused target or a failed write leaves
// its reason there.
int Engine::SaveAs(const std::string& path, SaveAsType type, bool heading) {
    saveError_.clear();
    if (!hasDef_) return -1;
    if (std::string why = rt::writeTargetRefusal(path); !why.empty()) {
        saveError_ = why;
        return -1;
    }
    if (type == SaveAsType::Excel) {
        XlsWriter w;
        const int n = columnCount();
        if (heading) {
            std::vector<Value> h;
            for (int c = 1; c <= n; ++c) h.emplace_back(headingOf(c));
            w.setHeading(h);  // repeated atop every sheet the rows take
        }
        std::vector<std::string> formats;
        // The inner Describe turns a position into a name, the outer one reads that object's
        // format. One entry is pushed per column, blank ones included, so formats stay aligned
        // with the cells.
        for (int c = 1; c <= n; ++c)
            formats.push_back(spreadsheetNumberFormat(Describe(Describe("#" + std::to_string(c) + ".name") + ".format")));
        w.setNumberFormats(formats);
        std::vector<Value> cells(n);
        for (const Row& r : store_->primary) {
            for (int c = 0; c < n; ++c) cells[c] = store_->value(r, c + 1);
            w.addRow(cells);
        }
        // A grid wider than a sheet is refused (nothing written) rather than saved without columns.
        return w.save(path, &saveError_) ? 1 : -1;
    }
    return rt::writeUserFile(path, exportText(type, heading), &saveError_) ? 1 : -1;
}

// Lists the names of columns and computed fields in the detail band that are not hidden and have a
// positive width, ordered by x. The order decides the cell order of the export, and headings and
// formats must be built from the same list.
std::vector<std::string> Engine::shownDetailObjects() {
    std::vector<std::pair<long, std::string>> shown;
    // The added tab ends the last name too, so the loop needs no special case: "a", tab, "b"
    // yields both a and b. Empty names are skipped below.
    const std::string objects = Describe("datawindow.objects") + "\t";
    for (std::size_t start = 0, tab; (tab = objects.find('\t', start)) != std::string::npos; start = tab + 1) {
        const std::string n = objects.substr(start, tab - start);
        if (n.empty() || Describe(n + ".band") != "detail") continue;
        const std::string type = Describe(n + ".type");
        if (type != "column" && type != "compute") continue;
        // Only the exact answer "0" counts as hidden. A width that does not start with a number
        // reads as 0 through atol, which also leaves the object out.
        if (Describe(n + ".visible") == "0" || std::atol(Describe(n + ".width").c_str()) <= 0) continue;
        shown.emplace_back(std::atol(Describe(n + ".x").c_str()), n);
    }
    // Stable, so objects with the same x keep the order in which Describe listed them.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& s : shown) out.push_back(std::move(s.second));
    return out;
}

// Hands `row` one cell per object, in the order of `objects`, for rows 1 to RowCount(). The vector
// is reused and is cleared before the next row, so the callback must take what it needs before it
// returns.
void Engine::exportRows(const std::vector<std::string>& objects, bool columnsAsText,
                        const std::function<void(std::vector<Value>&)>& row) {
    // A column with a code table or a drop-down shows its display text, looked up once per distinct value.
    struct Source {
        int col = 0;
        bool coded = false;
        std::string expression;
        std::unordered_map<std::string, std::string> shown;
    };
    // Describe answers "?" or "!" where a property has no value or is not valid, so both count as
    // unset, like an empty answer.
    auto set = [](const std::string& a) { return !a.empty() && a != "?" && a != "!"; };
    std::vector<Source> sources(objects.size());
    for (std::size_t k = 0; k < objects.size(); ++k) {
        Source& s = sources[k];
        // A number above 0 marks a column, read with GetItem; anything else is treated as a
        // computed object, whose expression is evaluated for each row.
        s.col = columnNumber(objects[k]);
        if (s.col > 0)
            s.coded = set(Describe(objects[k] + ".values")) || set(Describe(objects[k] + ".dddw.name"));
        else
            s.expression = Describe(objects[k] + ".expression");
    }
    std::vector<Value> cells;
    const long rows = RowCount();
    for (long r = 1; r <= rows; ++r) {
        cells.clear();
        // Taken by reference because the lookup cache lives in the Source and must last across
        // rows.
        for (Source& s : sources) {
            if (s.col < 1) {
                cells.emplace_back(evaluate(s.expression, r));
                continue;
            }
            Value v = GetItem(r, s.col);
            // The order of the branches matters. With columnsAsText a null becomes an empty string
            // and an uncoded 5 becomes "5"; without it both keep their value and kind. A coded
            // column that is not null gives its display text either way. Computed values have left
            // the loop body above and are never turned into text.
            if (columnsAsText && v.isNull()) {
                cells.emplace_back(std::string());
            } else if (!s.coded && columnsAsText && v.kind() != Kind::String) {
                cells.emplace_back(v.toString());
            } else if (v.isNull() || !s.coded) {
                cells.push_back(std::move(v));
            } else {
                // try_emplace reports whether the key is new, so a code found in 500 rows is
                // looked up once and read from the map 499 times.
                auto [it, fresh] = s.shown.try_emplace(v.toString());
                if (fresh) it->second = lookupDisplay(s.col, v);
                cells.emplace_back(it->second);
            }
        }
        row(cells);
    }
}

// `headings` and `objects` are matched by position, and an empty `headings` writes none. Cells go
// in with their own kinds, so amounts remain numbers under the formats set here.
int Engine::saveObjectsAsExcel(const std::string& path, const std::vector<std::string>& objects,
                               const std::vector<std::string>& headings) {
    saveError_.clear();
    if (!hasDef_) return -1;
    if (std::string why = rt::writeTargetRefusal(path); !why.empty()) {
        saveError_ = why;
        return -1;
    }
    XlsWriter book;
    if (!headings.empty()) book.setHeading(std::vector<Value>(headings.begin(), headings.end()));
    std::vector<std::string> formats;
    for (const std::string& o : objects) formats.push_back(spreadsheetNumberFormat(Describe(o + ".format")));
    book.setNumberFormats(formats);
    exportRows(objects, false, [&](std::vector<Value>& cells) { book.addRow(cells); });
    return book.save(path, &saveError_) ? 1 : -1;
}

// Gives one entry per object, blank where no text object named with "_t" exists, so later headings
// do not shift left. Unlike headingOf, it does not fall back to a column or database name.
std::vector<std::string> Engine::shownHeadings(const std::vector<std::string>& objects) const {
    std::vector<std::string> headings;
    for (const std::string& o : objects) {
        const Section* t = def_.object(o + "_t");
        headings.push_back(t && t->kind == "text" ? t->get("text") : std::string());
    }
    return headings;
}

int Engine::saveShownAsExcel(const std::string& path) {
    const std::vector<std::string> objects = shownDetailObjects();
    return saveObjectsAsExcel(path, objects, shownHeadings(objects));
}

int Engine::saveShownAs(const std::string& path, SaveAsType type) {
    // Handed over first, since the workbook path clears saveError_ and makes the same checks
    // itself.
    if (type == SaveAsType::Excel) return saveShownAsExcel(path);
    saveError_.clear();
    if (!hasDef_) return -1;
    if (std::string why = rt::writeTargetRefusal(path); !why.empty()) {
        saveError_ = why;
        return -1;
    }
    const std::vector<std::string> objects = shownDetailObjects();
    const std::string text = textTable(type, shownHeadings(objects), [&](const auto& row) {
        exportRows(objects, false, [&](std::vector<Value>& cells) { row(cells); });
    });
    return rt::writeUserFile(path, text, &saveError_) ? 1 : -1;
}

// Starts from Excel with headings, and the hook settles the path, type and heading. Without a
// hook, or when it returns false, the result is -1 and nothing is written.
int Engine::SaveAs() {
    if (!saveAsHookRef()) return -1;
    std::string path;
    SaveAsType type = SaveAsType::Excel;
    bool heading = true;
    if (!saveAsHookRef()(path, type, heading)) return -1;
    return SaveAs(path, type, heading);
}

}  // namespace rt::dw
