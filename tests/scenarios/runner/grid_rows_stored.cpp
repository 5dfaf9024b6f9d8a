#include "tests/scenarios/runner/grid_rows_stored.h"

#include <algorithm>
#include <map>

#include "runtime/core/graphic.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/decimal.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace scn {

namespace {

using rt::dw::Buffer;
using rt::dw::DataWindow;
using rt::dw::RowStatus;
using rt::dw::Section;

constexpr std::size_t kMostLines = 5;  // differences told per grid

// An attribute's constant part: "0.00" of "0.00<TAB>if(...)", quotes dropped.
std::string constantPart(const std::string& v) {
    std::string c = v.substr(0, v.find('\t'));
    if (c.size() >= 2 && (c.front() == '"' || c.front() == '\'') && c.back() == c.front()) c = c.substr(1, c.size() - 2);
    return c;
}

bool yes(const std::string& v) {
    std::string l = constantPart(v);
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return l == "yes" || l == "1" || l == "true";
}

// The column objects a grid shows: visible, some width, not a password.
std::vector<const Section*> shownColumns(const DataWindow& g) {
    std::vector<const Section*> out;
    for (const Section& s : g.definition().sections) {
        if (s.kind != "column") continue;
        const long id = std::atol(s.get("id").c_str());
        if (id < 1 || id > g.columnCount()) continue;
        if (s.has("visible") && !yes(s.get("visible"))) continue;
        if (std::atol(constantPart(s.get("width", "1")).c_str()) <= 0) continue;
        if (yes(s.get("edit.password"))) continue;
        out.push_back(&s);
    }
    return out;
}

// The text the column object of `grid` shows for value v (the presenter's rules, the grid's own code
// tables and drop-down lists for both sides).
std::string valueText(DataWindow& grid, const Section& obj, const rt::Value& v) {
    const int col = std::atoi(obj.get("id").c_str());
    const rt::dw::ColumnDef& cd = grid.definition().columns[col - 1];
    const bool coded = obj.has("dddw.name") || obj.has("ddlb.limit") || yes(obj.get("edit.codetable")) ||
                       yes(obj.get("ddlb.useasborder")) || obj.has("radiobuttons.columns") ||
                       (obj.has("values") && !obj.get("values").empty()) || cd.has("values");
    if (coded) return grid.lookupDisplay(col, v);
    const std::string format = constantPart(obj.get("format"));
    std::string lower = format;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (!format.empty() && lower != "[general]") return rt::formatValue(v, format);
    const std::string mask = obj.get("editmask.mask");
    if (!mask.empty() && v.kind() != rt::Kind::String) return rt::formatValue(v, mask);
    return rt::formatValue(v, "");
}

// Typed text that stands for the stored value: the same number, or the same text.
bool sameValue(const std::string& typed, const rt::Value& stored) {
    if (stored.isNull()) return typed.empty();
    const rt::Kind k = stored.kind();
    if (k == rt::Kind::Decimal || k == rt::Kind::Number || k == rt::Kind::Long) {
        const auto d = rt::Decimal::parse(rt::trim(typed));
        return d && *d == stored.toDecimal();
    }
    return typed == stored.toString();
}

void gridsOf(const rt::GraphicObject& o, std::vector<DataWindow*>& out) {
    for (const auto& c : o.controls()) {
        if (auto* g = dynamic_cast<DataWindow*>(c.get())) out.push_back(g);
        gridsOf(*c, out);
    }
}

std::string keyOf(const rt::dw::Engine& e, long row, Buffer b, const std::vector<int>& keys, bool& complete) {
    std::string k;
    complete = true;
    for (int c : keys) {
        const rt::Value v = e.GetItem(row, c, b);
        if (v.isNull()) complete = false;
        k += v.toString();
        k += '\x1f';
    }
    return k;
}

// A connection of its own to the database of the grid's transaction; false when the grid has none or a
// unit of the program is pending on it (nothing to compare yet).
bool connectLike(const DataWindow& g, rt::sql::Transaction& conn) {
    const rt::sql::Transaction* t = g.GetTransObject();
    if (!t || !t->isConnected() || t->inUnitOfWork()) return false;
    conn.DBMS = t->DBMS;
    conn.Database = t->Database;
    conn.ServerName = t->ServerName;
    conn.LogId = t->LogId;
    conn.LogPass = t->LogPass;
    conn.UserId = t->UserId;
    conn.DBPass = t->DBPass;
    conn.DBParm = t->DBParm;
    return conn.connect() == 0;
}

// A fresh read of the grid's rows through its definition; false when the grid cannot be read again (no
// retrieve, arguments never given, the read fails).
bool readAgain(DataWindow& g, rt::dw::DataStore& fresh, rt::sql::Transaction& conn) {
    if (g.definition().retrieve().empty()) return false;
    const std::vector<rt::Value>* args = g.retrievedWith();
    if (!args && !g.definition().arguments().empty()) return false;
    if (fresh.Create(g.definition().exportText()) != 1) return false;
    fresh.events.dbError = [](long, const std::string&, const std::string&, Buffer, long) { return 1L; };
    fresh.SetTransObject(&conn);
    return fresh.Retrieve(args ? *args : std::vector<rt::Value>{}) >= 0;
}

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// "table" and "column" of a dbname "table.column"; false for a column the select computes or names bare.
bool tableColumn(const rt::dw::ColumnDef& c, std::string& table, std::string& column) {
    const std::string db = c.dbname();
    const auto dot = db.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == db.size()) return false;
    table = db.substr(0, dot);
    column = db.substr(dot + 1);
    return true;
}

// The stored values of a row by its key, read from the table its key columns name, for the columns of that
// table (by column number); empty when the key names no table or no row is stored under it.
std::map<int, rt::Value> storedByKey(const DataWindow& g, long row, const std::vector<int>& keys,
                                     rt::sql::Transaction& conn) {
    std::map<int, rt::Value> out;
    std::string table, column, t, c;
    if (!tableColumn(g.definition().columns[keys.front() - 1], table, column)) return out;
    std::string where;
    std::vector<rt::Value> params;
    for (int k : keys) {
        if (!tableColumn(g.definition().columns[k - 1], t, c) || t != table) return out;
        where += (where.empty() ? "" : " and ") + quoted(c) + " = ?";
        params.push_back(g.GetItem(row, k));
    }
    std::vector<int> cols;
    std::string select;
    for (int i = 1; i <= g.columnCount(); ++i)
        if (tableColumn(g.definition().columns[i - 1], t, c) && t == table) {
            select += (select.empty() ? "" : ", ") + quoted(c);
            cols.push_back(i);
        }
    rt::sql::Cursor cur = conn.open("select " + select + " from " + quoted(table) + " where " + where, params);
    if (!cur.isOpen() || !cur.next()) return out;
    for (std::size_t i = 0; i < cols.size(); ++i)
        out.emplace(cols[i], cur.get(static_cast<int>(i), g.definition().columns[cols[i] - 1].kind()));
    return out;
}

// Compares the shown columns of grid row `row` with the stored values `storedOf` gives (false: not read).
void compareRow(DataWindow& g, long row, const std::function<bool(int, rt::Value&)>& storedOf,
                const std::vector<const Section*>& columns, const ShownCell& shown, std::vector<std::string>& out) {
    for (const Section* obj : columns) {
        const int col = std::atoi(obj->get("id").c_str());
        const std::string name = g.definition().columns[col - 1].name();
        rt::Value stored;
        if (!storedOf(col, stored)) continue;
        const std::string storedText = valueText(g, *obj, stored);
        Shown s;
        if (obj->get("format").find('\t') != std::string::npos) {
            // A format that changes with the row: compared as the format's constant part shows both values.
            s.text = valueText(g, *obj, g.GetItem(row, col));
        } else {
            s = shown(g, name, row);
        }
        const std::string& shownText = s.text;
        if (s.typed && sameValue(s.text, stored)) continue;
        if (shownText != storedText)
            out.push_back(g.name() + " row " + std::to_string(row) + " " + name + " shows \"" + shownText +
                          "\", stored \"" + storedText + "\"");
    }
}

std::vector<std::string> gridUnlikeStored(DataWindow& g, const ShownCell& shown) {
    std::vector<std::string> out;
    if (!g.hasDefinition() || !g.visible()) return out;
    const std::vector<const Section*> columns = shownColumns(g);
    if (columns.empty()) return out;
    rt::sql::Transaction conn;
    if (!connectLike(g, conn)) return out;
    rt::dw::DataStore fresh;
    const bool read = readAgain(g, fresh, conn);

    auto fromFresh = [&fresh](long freshRow) {
        return [&fresh, freshRow](int col, rt::Value& v) {
            v = fresh.GetItem(freshRow, col);
            return true;
        };
    };
    std::vector<int> keys;
    for (int c = 1; c <= g.columnCount(); ++c)
        if (g.definition().columns[c - 1].isKey()) keys.push_back(c);

    if (!keys.empty()) {
        std::map<std::string, long> stored;
        for (long r = 1; read && r <= fresh.RowCount(); ++r) {
            bool complete = false;
            const std::string k = keyOf(fresh, r, Buffer::Primary, keys, complete);
            if (complete) stored.emplace(k, r);
        }
        for (long r = 1; r <= g.RowCount(); ++r) {
            bool complete = false;
            const std::string k = keyOf(g, r, Buffer::Primary, keys, complete);
            if (!complete) continue;
            auto it = stored.find(k);
            if (it != stored.end()) {
                compareRow(g, r, fromFresh(it->second), columns, shown, out);
                continue;
            }
            // Not among the rows the grid's own select gives (an entry grid selects none): read by its key.
            if (const std::map<int, rt::Value> byKey = storedByKey(g, r, keys, conn); !byKey.empty()) {
                compareRow(g, r, [&byKey](int col, rt::Value& v) {
                    auto at = byKey.find(col);
                    if (at == byKey.end()) return false;
                    v = at->second;
                    return true;
                }, columns, shown, out);
            } else if (g.retrievedWith()) {
                // A row read from the database that is no longer there; a new one is not saved yet (the
                // rows of a grid that never retrieved were all put there by its window).
                const RowStatus s = g.GetItemStatus(r, 0);
                if (s == RowStatus::NotModified || s == RowStatus::DataModified)
                    out.push_back(g.name() + " row " + std::to_string(r) + " shows a row that is not stored");
            }
        }
    } else {
        // Without keys rows are known by their place: only while the grid holds what its retrieve gave.
        if (!read || !g.retrievedWith() || g.DeletedCount() > 0) return out;
        for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
            const long n = b == Buffer::Primary ? g.RowCount() : g.FilteredCount();
            for (long r = 1; r <= n; ++r) {
                const RowStatus s = g.GetItemStatus(r, 0, b);
                if (s == RowStatus::New || s == RowStatus::NewModified) return out;
            }
        }
        const std::string filter = g.Describe("datawindow.table.filter");
        const std::string sort = g.Describe("datawindow.table.sort");
        if (filter != "?" && filter != "!" && !filter.empty()) {
            fresh.SetFilter(filter);
            fresh.Filter();
        }
        if (sort != "?" && sort != "!" && !sort.empty()) {
            fresh.SetSort(sort);
            fresh.Sort();
        }
        // Another number of rows names no row: a list's select often depends on what the save changed (the
        // lines of a bill while it is open), so the rows it showed before are not wrong for that.
        if (fresh.RowCount() == g.RowCount())
            for (long r = 1; r <= g.RowCount(); ++r) compareRow(g, r, fromFresh(r), columns, shown, out);
    }
    if (out.size() > kMostLines) {
        const std::size_t more = out.size() - kMostLines;
        out.resize(kMostLines);
        out.push_back(g.name() + ": " + std::to_string(more) + " more");
    }
    return out;
}

}  // namespace

std::string cellText(DataWindow& grid, int column, long row) {
    for (const Section& s : grid.definition().sections)
        if (s.kind == "column" && std::atoi(s.get("id").c_str()) == column)
            return valueText(grid, s, grid.GetItem(row, column));
    return grid.GetItemString(row, column);
}

std::vector<std::string> gridsUnlikeStored(rt::Window& w, const ShownCell& shown) {
    std::vector<DataWindow*> grids;
    gridsOf(w, grids);
    std::vector<std::string> out;
    for (DataWindow* g : grids) {
        std::vector<std::string> lines = gridUnlikeStored(*g, shown);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

}  // namespace scn
