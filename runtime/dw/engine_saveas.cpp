// SaveAs: the rows that pass the filter, as tab-separated text, CSV, an HTML table or an .xls workbook.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "runtime/core/picked_files.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/xls_writer.h"

namespace rt::dw {

SaveAsHook& saveAsHookRef() {
    static SaveAsHook h;
    return h;
}
void setSaveAsHook(SaveAsHook hook) { saveAsHookRef() = std::move(hook); }
bool hasSaveAsHook() { return static_cast<bool>(saveAsHookRef()); }

namespace {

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
    if (f.empty() || f.find_first_not_of("#0,.") != std::string_view::npos || f.find_first_of("#0") == std::string_view::npos)
        return {};
    return format;
}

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

std::string Engine::headingOf(int column) const {
    const ColumnDef& col = def_.columns[column - 1];
    if (headingTexts_)
        if (const Section* t = def_.object(col.name() + "_t"); t && t->kind == "text") return t->get("text");
    const std::string db = col.dbname();
    return db.empty() ? col.name() : db;
}

std::string Engine::exportText(SaveAsType type, bool heading) const {
    const int n = columnCount();
    std::vector<std::string> heads;
    for (int c = 1; c <= n; ++c) heads.push_back(headingOf(c));
    std::string out;
    if (type == SaveAsType::HTMLTable) {
        out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<table>\n";
        if (heading) {
            out += "<tr>";
            for (auto& h : heads) out += "<th>" + htmlEscape(h) + "</th>";
            out += "</tr>\n";
        }
        for (const Row& r : store_->primary) {
            out += "<tr>";
            for (int c = 0; c < n; ++c) out += "<td>" + htmlEscape(store_->value(r, c + 1).toString()) + "</td>";
            out += "</tr>\n";
        }
        out += "</table>\n";
        return out;
    }
    const bool csv = type == SaveAsType::CSV;
    auto line = [&](const std::vector<std::string>& fields) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) out += csv ? ',' : '\t';
            out += csv ? csvField(fields[i]) : fields[i];
        }
        out += "\r\n";
    };
    if (heading) line(heads);
    std::vector<std::string> fields(n);
    for (const Row& r : store_->primary) {
        for (int c = 0; c < n; ++c) fields[c] = store_->value(r, c + 1).toString();
        line(fields);
    }
    return out;
}

int Engine::SaveAs(const std::string& path, SaveAsType type, bool heading) {
    if (!hasDef_ || path.empty()) return -1;
    if (rt::refuseDatabaseFile(path)) return -1;
    if (type == SaveAsType::Excel) {
        XlsWriter w;
        const int n = columnCount();
        if (heading) {
            std::vector<Value> h;
            for (int c = 1; c <= n; ++c) h.emplace_back(headingOf(c));
            w.setHeading(h);  // repeated atop every sheet the rows take
        }
        std::vector<std::string> formats;
        for (int c = 1; c <= n; ++c)
            formats.push_back(spreadsheetNumberFormat(Describe(Describe("#" + std::to_string(c) + ".name") + ".format")));
        w.setNumberFormats(formats);
        std::vector<Value> cells(n);
        for (const Row& r : store_->primary) {
            for (int c = 0; c < n; ++c) cells[c] = store_->value(r, c + 1);
            w.addRow(cells);
        }
        // A grid wider than a sheet is refused (nothing written) rather than saved without columns.
        return w.save(path) ? 1 : -1;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return -1;
    std::string text = exportText(type, heading);
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    return f ? 1 : -1;
}

std::vector<std::string> Engine::shownDetailObjects() {
    std::vector<std::pair<long, std::string>> shown;
    const std::string objects = Describe("datawindow.objects") + "\t";
    for (std::size_t start = 0, tab; (tab = objects.find('\t', start)) != std::string::npos; start = tab + 1) {
        const std::string n = objects.substr(start, tab - start);
        if (n.empty() || Describe(n + ".band") != "detail") continue;
        const std::string type = Describe(n + ".type");
        if (type != "column" && type != "compute") continue;
        if (Describe(n + ".visible") == "0" || std::atol(Describe(n + ".width").c_str()) <= 0) continue;
        shown.emplace_back(std::atol(Describe(n + ".x").c_str()), n);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& s : shown) out.push_back(std::move(s.second));
    return out;
}

void Engine::exportRows(const std::vector<std::string>& objects, bool columnsAsText,
                        const std::function<void(std::vector<Value>&)>& row) {
    // A column with a code table or a drop-down shows its display text, looked up once per distinct value.
    struct Source {
        int col = 0;
        bool coded = false;
        std::string expression;
        std::unordered_map<std::string, std::string> shown;
    };
    auto set = [](const std::string& a) { return !a.empty() && a != "?" && a != "!"; };
    std::vector<Source> sources(objects.size());
    for (std::size_t k = 0; k < objects.size(); ++k) {
        Source& s = sources[k];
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
        for (Source& s : sources) {
            if (s.col < 1) {
                cells.emplace_back(evaluate(s.expression, r));
                continue;
            }
            Value v = GetItem(r, s.col);
            if (columnsAsText && v.isNull()) {
                cells.emplace_back(std::string());
            } else if (!s.coded && columnsAsText && v.kind() != Kind::String) {
                cells.emplace_back(v.toString());
            } else if (v.isNull() || !s.coded) {
                cells.push_back(std::move(v));
            } else {
                auto [it, fresh] = s.shown.try_emplace(v.toString());
                if (fresh) it->second = lookupDisplay(s.col, v);
                cells.emplace_back(it->second);
            }
        }
        row(cells);
    }
}

int Engine::saveObjectsAsExcel(const std::string& path, const std::vector<std::string>& objects,
                               const std::vector<std::string>& headings) {
    if (!hasDef_ || path.empty() || rt::refuseDatabaseFile(path)) return -1;
    XlsWriter book;
    if (!headings.empty()) book.setHeading(std::vector<Value>(headings.begin(), headings.end()));
    std::vector<std::string> formats;
    for (const std::string& o : objects) formats.push_back(spreadsheetNumberFormat(Describe(o + ".format")));
    book.setNumberFormats(formats);
    exportRows(objects, false, [&](std::vector<Value>& cells) { book.addRow(cells); });
    return book.save(path) ? 1 : -1;
}

int Engine::saveShownAsExcel(const std::string& path) {
    const std::vector<std::string> objects = shownDetailObjects();
    std::vector<std::string> headings;
    for (const std::string& o : objects) {
        const Section* t = def_.object(o + "_t");
        headings.push_back(t && t->kind == "text" ? t->get("text") : std::string());
    }
    return saveObjectsAsExcel(path, objects, headings);
}

int Engine::SaveAs() {
    if (!saveAsHookRef()) return -1;
    std::string path;
    SaveAsType type = SaveAsType::Excel;
    bool heading = true;
    if (!saveAsHookRef()(path, type, heading)) return -1;
    return SaveAs(path, type, heading);
}

}  // namespace rt::dw
