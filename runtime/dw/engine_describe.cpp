// Describe and Modify: property paths of the grid, its bands, columns and objects; create and destroy.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_paging.h"
#include "runtime/sys/format.h"

namespace rt::dw {

namespace {

// The cast matters because std::isspace is undefined for negative arguments, and bytes above 0x7F
// in UTF-8 text are negative wherever char is signed.
bool isWs(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Returns an owned copy, so the result may outlive the text behind the view. For all-blank input
// the first loop carries a up to b, the second loop does nothing, and the result is empty.
std::string trimmed(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && isWs(s[a])) ++a;
    while (b > a && isWs(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// Ignores case. The length test comes first, so a string shorter than the prefix is refused rather
// than compared in part.
bool startsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && iequals(s.substr(0, p.size()), p); }

// Attributes accepted on an object of any kind. The set is built on first use and searched by
// exact match, so a new entry must be in lower case like the attribute names the callers pass in.
const std::set<std::string>& commonAttrs() {
    static const std::set<std::string> s = {"name", "type", "band", "x", "y", "width", "height", "visible", "border",
                                            "color", "tag", "pointer", "moveable", "resizeable", "slideleft", "slideup",
                                            "height.autosize", "width.autosize", "hidesnaked", "transparency",
                                            "accessibledescription", "accessiblename", "accessiblerole", "attributes",
                                            "layer", "x1", "y1", "x2", "y2", "id"};
    return s;
}

// Decides whether an attribute fits the object's kind. Describe uses it to choose between "!" and
// a default, Modify to refuse an assignment. The argument must already be lower case, since only
// the prefix tests ignore case. For example, "filename" passes on a bitmap or a button but fails
// on a text.
bool knownAttr(const Section& obj, const std::string& a) {
    if (commonAttrs().count(a)) return true;
    static const char* const everyPrefix[] = {"font.", "background.", "tooltip.", "html.", "xhtml.", "export.", "criteria."};
    for (const char* p : everyPrefix)
        if (startsWith(a, p)) return true;
    const std::string& k = obj.kind;
    if (k == "text" || k == "button" || k == "groupbox") {
        if (a == "text" || a == "alignment") return true;
    }
    if (k == "button" && (a == "action" || a == "filename" || a == "defaultpicture" || a == "htextalign" ||
                          a == "vtextalign" || a == "suppresseventprocessing" || a == "originalsize"))
        return true;
    if (k == "column") {
        static const char* const colPrefix[] = {"edit.", "dddw.", "ddlb.", "checkbox.", "editmask.", "radiobuttons.", "inkedit."};
        for (const char* p : colPrefix)
            if (startsWith(a, p)) return true;
        static const std::set<std::string> col = {"alignment", "format", "protect", "tabsequence", "values", "validation",
                                                  "validationmsg", "bitmapname", "limit", "dbname", "coltype", "key",
                                                  "update", "updatewhereclause", "initial", "edit.style", "nilisnull"};
        if (col.count(a)) return true;
    }
    if (k == "compute" && (a == "expression" || a == "alignment" || a == "format")) return true;
    if (k == "line" || k == "rectangle" || k == "roundrectangle" || k == "ellipse" || k == "oval") {
        if (startsWith(a, "pen.") || startsWith(a, "brush.") || a == "corner") return true;
    }
    if (k == "bitmap" && (a == "filename" || a == "invert")) return true;
    if (k == "report" && (a == "dataobject" || a == "nest_arguments")) return true;
    return false;
}

// Answer for an attribute that is allowed but set nowhere: "font.weight" gives "400", while "tag",
// which has no entry here, gives "?". The "?" thus means known but without a value, as opposed to
// "!" for a bad path.
std::string defaultOf(const std::string& a) {
    static const std::map<std::string, std::string> d = {
        {"visible", "1"},  {"border", "0"},   {"x", "0"},         {"y", "0"},          {"width", "0"},
        {"height", "0"},   {"alignment", "0"}, {"color", "0"},     {"protect", "0"},    {"tabsequence", "0"},
        {"moveable", "0"}, {"resizeable", "0"}, {"font.weight", "400"}, {"font.underline", "0"},
        {"font.italic", "0"}, {"font.strikethrough", "0"}, {"background.mode", "0"}, {"pen.style", "0"},
        {"pen.width", "1"}, {"pen.color", "0"}, {"brush.hatch", "6"}, {"brush.color", "0"}};
    auto it = d.find(a);
    return it == d.end() ? "?" : it->second;
}

// The style isn't read from one attribute but inferred from the names of the others. The first
// attribute in definition order with a style prefix decides, so an object holding "ddlb.limit"
// answers "ddlb". With no match the style is "edit".
std::string editStyleOf(const Section& obj) {
    static const char* const styles[] = {"dddw", "ddlb", "checkbox", "editmask", "radiobuttons", "inkedit"};
    for (const Node& n : obj.attrs) {
        for (const char* s : styles)
            if (startsWith(n.name, std::string(s) + ".")) return s;
    }
    return "edit";
}

// These attributes belong to the column's entry in the table, not to the object drawn for it.
// describeOne and assign both use this test to route a path to the column definition even when a
// visual object of that name exists, so reads and writes meet at the same place.
bool isTableColumnAttr(const std::string& a) {
    return a == "coltype" || a == "dbname" || a == "key" || a == "update" || a == "updatewhereclause" ||
           a == "initial" || a == "id";
}

// ~ escapes of quoted Modify values and of Describe's evaluate text
bool readQuoted(std::string_view t, size_t& p, std::string& out) {
    // On entry p must stand on the opening quote, which also sets the closing one, so the other
    // quote character may appear inside unescaped. On success p is just past the closing quote.
    char q = t[p++];
    out.clear();
    while (p < t.size()) {
        char c = t[p++];
        if (c == q) return true;
        // After a tilde, t, r and n become control characters and any other character stands for
        // itself. So ~' adds a quote without ending the text, and ~~ adds one tilde.
        if (c == '~' && p < t.size()) {
            char e = t[p++];
            if (e == 't') out += '\t';
            else if (e == 'r') out += '\r';
            else if (e == 'n') out += '\n';
            else out += e;
            continue;
        }
        out += c;
    }
    // The text ran out before the closing quote. By now out holds a partial value and p is at the
    // end, so callers must drop both and report an error.
    return false;
}

// Turns the words into "1" and "0". Anything else, including a value that is already "1" or "0",
// comes back unchanged, so callers can test the result for those two digits.
std::string normalizeBool(const std::string& v) {
    if (iequals(v, "true") || iequals(v, "yes")) return "1";
    if (iequals(v, "false") || iequals(v, "no")) return "0";
    return v;
}

// A band attribute path without the "datawindow." prefix: "summary.height", "header.1.color",
// "trailer.2.height". Plain bands hold their attributes in their own clause; a group's header and trailer
// keep theirs in the group clause as "header.x"/"trailer.x". `level` is 0 for a plain band.
struct BandPath {
    std::string band;   // header, detail, summary, footer, trailer
    int level = 0;
    std::string attr;   // lower case
};

// Returns nullopt for anything that is not a well-formed band path, which lets callers try it as
// one reading among several. "header.height" gives level 0 and "height"; "trailer.2.height" gives
// level 2 and "height".
std::optional<BandPath> bandPath(std::string_view path) {
    static const char* const names[] = {"header", "detail", "summary", "footer", "trailer"};
    for (const char* b : names) {
        std::string_view n(b);
        // Demanding more than the name plus one character guarantees at least one character after
        // the dot, so rest[0] below is valid. "header." is therefore no band path.
        if (path.size() <= n.size() + 1 || !iequals(path.substr(0, n.size()), n) || path[n.size()] != '.') continue;
        std::string_view rest = path.substr(n.size() + 1);
        BandPath bp;
        bp.band = b;
        if (std::isdigit(static_cast<unsigned char>(rest[0]))) {
            // Only group bands carry a number, so "detail.1.height" is refused.
            if (bp.band != "header" && bp.band != "trailer") return std::nullopt;
            size_t d = rest.find('.');
            if (d == std::string_view::npos || d + 1 >= rest.size()) return std::nullopt;
            for (size_t i = 0; i < d; ++i)
                if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return std::nullopt;
            // More than four digits become level 0, which keeps atoi within the range of int. The
            // next test then refuses it just as it refuses "header.0.color".
            bp.level = d > 4 ? 0 : std::atoi(std::string(rest.substr(0, d)).c_str());
            if (bp.level < 1) return std::nullopt;
            rest = rest.substr(d + 1);
        } else if (bp.band == "trailer") {
            return std::nullopt;  // a trailer belongs to a group
        }
        bp.attr = lowerAscii(rest);
        return bp;
    }
    return std::nullopt;
}

// The group clause of `level` (level order, not definition order).
template <class Def>
auto groupOfLevel(Def& d, int level) -> decltype(&d.sections.front()) {
    // The pointer type follows Def: a const definition yields const sections for Describe, a
    // mutable one yields sections that Modify can write to. The result points into d.sections, so
    // don't keep it across an insertion or an erase.
    std::vector<decltype(&d.sections.front())> g;
    for (auto& s : d.sections)
        if (s.kind == "group") g.push_back(&s);
    // The sort is stable, so groups with the same level keep their definition order. A level text
    // that isn't a number counts as 0 and sorts first.
    std::stable_sort(g.begin(), g.end(), [](auto* a, auto* b) {
        return std::atoi(a->get("level").c_str()) < std::atoi(b->get("level").c_str());
    });
    // Levels count from 1 by position in the sorted list, not by the stored number: with groups of
    // level 1 and 3, level 2 finds the second of them. Out of range gives null.
    return level >= 1 && level <= static_cast<int>(g.size()) ? g[level - 1] : nullptr;
}

// A missing group answers "!", since the path names a band that does not exist. A missing plain
// band is not an error and answers with the same defaults as a band that lacks the attribute.
std::string describeBand(const Definition& def_, const BandPath& bp) {
    if (bp.level) {
        const Section* g = groupOfLevel(def_, bp.level);
        if (!g) return "!";
        std::string a = bp.band + "." + bp.attr;
        if (g->has(a)) return g->get(a);
        if (bp.attr == "height") return "0";
        if (bp.attr == "color") return "536870912";
        return "?";
    }
    const Section* band = def_.band(bp.band);
    if (band && band->has(bp.attr)) return band->get(bp.attr);
    if (bp.attr == "height") return "0";
    if (bp.attr == "color") return "536870912";
    return "?";
}

}  // namespace

// ------------------------------------------------------------------ Describe

std::string Engine::Describe(std::string_view paths) {
    // Cuts the text into paths at blanks that lie outside quotes and parentheses, asks describeOne
    // for each, and joins the answers with newlines in the order of the paths. One bad path yields
    // "!" in its own place and doesn't disturb the others.
    std::vector<std::string> answers;
    size_t p = 0;
    while (p < paths.size()) {
        while (p < paths.size() && isWs(paths[p])) ++p;
        if (p >= paths.size()) break;
        size_t s = p;
        int depth = 0;
        char quote = 0;
        while (p < paths.size()) {
            char c = paths[p];
            if (quote) {
                // Steps over the tilde here and over the escaped character at the end of the loop,
                // so an escaped quote does not close the string. This must agree with readQuoted,
                // which decodes the same text later.
                if (c == '~') ++p;
                else if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                --depth;
            } else if (depth <= 0 && isWs(c)) {
                // "evaluate ('...', 1)": a blank before the parenthesis belongs to the path
                size_t q = p;
                while (q < paths.size() && isWs(paths[q])) ++q;
                if (q < paths.size() && paths[q] == '(') {
                    // Jumps to the parenthesis without consuming it, so the next pass counts it in
                    // depth.
                    p = q;
                    continue;
                }
                break;
            }
            ++p;
        }
        // A tilde as the last character inside an open quote leaves p one past the end. That does
        // no harm, because substr clamps the length.
        answers.push_back(describeOne(paths.substr(s, p - s)));
    }
    std::string out;
    for (size_t i = 0; i < answers.size(); ++i) {
        if (i) out += '\n';
        out += answers[i];
    }
    // Text with no path in it, empty or all blanks, counts as a bad request and not as an empty
    // answer.
    return answers.empty() ? "!" : out;
}

// Readings are tried in a fixed order and the first match wins: evaluate, datawindow, a #number,
// an object, a table column, a band. An object named "header" therefore hides the band of that
// name.
std::string Engine::describeOne(std::string_view path) {
    if (!hasDef_) return "!";
    if (startsWith(path, "evaluate")) {
        size_t p = 8;
        while (p < path.size() && isWs(path[p])) ++p;
        if (p >= path.size() || path[p] != '(') return "!";
        ++p;
        while (p < path.size() && isWs(path[p])) ++p;
        if (p >= path.size() || (path[p] != '\'' && path[p] != '"')) return "!";
        std::string expr;
        if (!readQuoted(path, p, expr)) return "!";
        while (p < path.size() && isWs(path[p])) ++p;
        if (p >= path.size() || path[p] != ',') return "!";
        ++p;
        // The row number is whatever lies between the comma and the last parenthesis. For
        // evaluate('a + 1', 3) that text is " 3", which trims to "3" and asks for the expression
        // on row 3.
        size_t close = path.rfind(')');
        if (close == std::string_view::npos || close < p) return "!";
        std::string rowText = trimmed(path.substr(p, close - p));
        auto row = Decimal::parse(rowText);
        if (!row) return "!";
        return evaluate(expr, row->toLong());
    }
    size_t dot = path.find('.');
    if (dot == std::string_view::npos) return "!";
    std::string head(path.substr(0, dot));
    std::string attr = lowerAscii(path.substr(dot + 1));
    if (iequals(head, "datawindow")) return describeDataWindow(attr);
    if (!head.empty() && head[0] == '#') {
        int c = columnNumber(std::string_view(head));
        // A column number of 0 means there is no such column. The check also keeps describeColumn
        // from indexing before its first entry.
        return c ? describeColumn(c, attr) : "!";
    }
    if (const Section* obj = def_.object(head)) {
        if (obj->kind == "column") {
            int id = std::atoi(obj->get("id").c_str());
            // The object's id is text from the definition, and atoi gives 0 for text that isn't a
            // number, so the range is checked before it is used as a column number.
            if (id >= 1 && id <= columnCount() && isTableColumnAttr(attr)) return describeColumn(id, attr);
        }
        return describeObjectAttr(*obj, attr);
    }
    // Reached when no object bears the name, as for a table column that is not displayed or whose
    // object has another name.
    if (int c = def_.columnIndex(head)) return describeColumn(c, attr);
    if (auto bp = bandPath(path)) return describeBand(def_, *bp);
    return "!";
}


// The column number is 1-based and is used as an index without a check, so the caller must pass an
// existing column. Table attributes are answered first, then those of the first visual object with
// this id, then whatever else the column definition holds.
std::string Engine::describeColumn(int col, std::string_view attrIn) const {
    std::string attr(attrIn);
    const ColumnDef& cd = def_.columns[col - 1];
    if (attr == "coltype") return cd.type().empty() ? "?" : lowerAscii(cd.type());
    if (attr == "name") return cd.name();
    if (attr == "id") return std::to_string(col);
    if (attr == "dbname") {
        std::string v = cd.dbname();
        // Without a database name of its own the column answers with its plain name.
        return v.empty() ? cd.name() : v;
    }
    if (attr == "key" || attr == "update" || attr == "updatewhereclause") {
        std::string v = lowerAscii(cd.get(attr, "no"));
        // Both "1" and "true" are reported as "yes", and a flag that was never set as "no". Other
        // values pass through in lower case.
        return v == "1" || v == "true" ? "yes" : v;
    }
    if (attr == "initial") return cd.has("initial") ? cd.get("initial") : "?";
    for (const Section& s : def_.sections)
        if (s.kind == "column" && std::atoi(s.get("id").c_str()) == col) {
            // A value list may stand in the object or in the column definition. The object's list
            // wins; the column's is used only when the object has none.
            if (attr == "values" && !s.has("values") && cd.has("values")) return cd.get("values");
            return describeObjectAttr(s, attr);
        }
    // a column without a visual object
    if (attr == "values") return cd.has("values") ? cd.get("values") : "?";
    if (const Node* n = cd.find(attr)) return n->value;
    // With no visual object there is nothing to show, so the column counts as invisible unless its
    // definition says otherwise.
    if (attr == "visible") return "0";
    return attr == "edit.style" ? "edit" : "?";
}

// Looks for the attribute in the object, then, for a column object, in its table column, and last
// among the defaults. "!" means the attribute does not fit this kind of object.
std::string Engine::describeObjectAttr(const Section& obj, std::string_view attrIn) const {
    std::string attr(attrIn);
    if (attr == "type") return obj.kind == "rectangle" || obj.kind == "text" || obj.kind == "column" ? obj.kind : obj.kind;
    if (attr == "name") {
        std::string n = obj.get("name");
        // A column object without a name goes by the name of the table column its id points to.
        if (n.empty() && obj.kind == "column") {
            int id = std::atoi(obj.get("id").c_str());
            if (id >= 1 && id <= columnCount()) n = def_.columns[id - 1].name();
        }
        return n;
    }
    if (attr == "edit.style" && obj.kind == "column") return editStyleOf(obj);
    if (const Node* n = obj.find(attr)) {
        if (n->isList) {
            std::string out;
            // A list has no single value, so it is written out as text. The name is cleared on a
            // copy because the object itself is const and must keep its name.
            Node copy = *n;
            copy.name.clear();
            writeNode(out, copy);
            return out;
        }
        return n->value;
    }
    // This test comes after the lookup on purpose: an attribute the definition really holds is
    // answered even if knownAttr has never heard of it.
    if (!knownAttr(obj, attr)) return "!";
    if (obj.kind == "column") {
        int id = std::atoi(obj.get("id").c_str());
        if (id >= 1 && id <= columnCount()) {
            const ColumnDef& cd = def_.columns[id - 1];
            if (const Node* n = cd.find(attr)) return n->value;
        }
    }
    if (attr == "band") return "detail";
    return defaultOf(attr);
}

// Expects the property in lower case. Properties worked out from the engine's state come first,
// then what the datawindow clause stores, then the defaults. An unknown property ends as "?",
// except under "table.", where it gives "!".
std::string Engine::describeDataWindow(std::string_view propIn) {
    std::string prop(propIn);
    const Section* dw = def_.datawindow();
    const Section* table = def_.table();
    if (prop == "syntax") return def_.exportText();
    if (prop == "objects") {
        std::string out;
        for (const std::string& n : def_.objectNames()) {
            if (!out.empty()) out += '\t';
            out += n;
        }
        return out;
    }
    if (prop == "column.count") return std::to_string(columnCount());
    // Lists the bands in nesting order, so trailers run opposite to headers. Two groups give
    // header, header.1, header.2, detail, trailer.2, trailer.1, summary, footer, separated by
    // tabs.
    if (prop == "bands") {
        std::string out = "header";
        auto groups = def_.groups();
        for (size_t i = 0; i < groups.size(); ++i) out += "\theader." + std::to_string(i + 1);
        out += "\tdetail";
        // The index is unsigned, so the loop stops above 0 and uses i itself as the level; a test
        // for i >= 0 would never fail.
        for (size_t i = groups.size(); i > 0; --i) out += "\ttrailer." + std::to_string(i);
        out += "\tsummary\tfooter";
        return out;
    }
    if (prop == "table.select" || prop == "table.sqlselect") {
        std::string s = def_.retrieve();
        return s.empty() ? "?" : s;
    }
    // Filter and sort are answered from the engine's own members, not from the table clause.
    if (prop == "table.filter") return filter_.empty() ? "?" : filter_;
    if (prop == "table.sort") return sort_.empty() ? "?" : sort_;
    if (startsWith(prop, "table.")) {
        std::string a = prop.substr(6);
        if (a == "arguments") {
            std::string out;
            for (const Argument& arg : def_.arguments()) {
                if (!out.empty()) out += '\n';
                out += arg.name + '\t' + arg.type;
            }
            return out.empty() ? "?" : out;
        }
        if (a == "column.count") return std::to_string(columnCount());
        if (table && table->has(a)) return table->get(a);
        static const std::set<std::string> known = {"update", "updatewhere", "updatekeyinplace", "procedure", "data.storage"};
        // A table attribute that is valid but unset gives "?"; only a name outside this set gives
        // "!".
        return known.count(a) ? "?" : "!";
    }
    if (prop == "firstrowonpage" || prop == "lastrowonpage") {
        // With a paging source the answer is the visible page. Without one all rows count as a
        // single page: 25 rows give 1 and 25, no rows give 0 and 0.
        if (PagingSource* p = pagingOf(this))
            return std::to_string(prop == "firstrowonpage" ? p->firstRowOnPage() : p->lastRowOnPage());
        if (prop == "firstrowonpage") return RowCount() ? "1" : "0";
        return std::to_string(RowCount());
    }
    if (prop == "rowcount") return std::to_string(RowCount());
    // bands: header.height, detail.color, header.1.height (a group's header)
    if (auto bp = bandPath(prop)) return describeBand(def_, *bp);
    // Stored values go before the defaults below, so a default shows only for a property the
    // definition leaves out.
    if (dw && dw->has(prop)) return dw->get(prop);
    static const std::map<std::string, std::string> defaults = {
        {"readonly", "no"},           {"units", "0"},               {"processing", "0"},
        {"zoom", "100"},              {"print.preview", "no"},      {"print.preview.rulers", "no"},
        {"print.preview.zoom", "100"}, {"print.copies", "0"},       {"print.collate", "yes"},
        {"print.orientation", "0"},   {"print.paper.size", "0"},    {"print.paper.source", "0"},
        {"print.page.range", ""},     {"print.page.rangeinclude", "0"}, {"print.filename", ""},
        {"print.documentname", ""},   {"print.prompt", "no"},       {"print.quality", "0"},
        {"print.scale", "100"},       {"print.duplex", "0"},        {"print.color", "0"},
        {"print.columns", "1"},       {"print.columns.width", "0"}, {"print.margin.left", "0"},
        {"print.margin.right", "0"},  {"print.margin.top", "0"},    {"print.margin.bottom", "0"},
        {"verticalscrollposition", "0"}, {"horizontalscrollposition", "0"}, {"verticalscrollmaximum", "0"},
        {"horizontalscrollmaximum", "0"}, {"color", "16777215"},     {"timer_interval", "0"},
        {"selected.data", ""},        {"datawindow.bands", ""}};
    auto it = defaults.find(prop);
    if (it != defaults.end()) return it->second;
    return "?";
}

// ------------------------------------------------------------------ Modify

class ModifyRunner {
public:
    // Keeps a reference to the engine and a view of the text, copying neither, so both must
    // outlive the runner. It edits the engine's definition directly as it reads.
    ModifyRunner(Engine& e, std::string_view t) : e_(e), t_(t) {}

    // Runs the statements from left to right and returns the first error, or an empty string on
    // success. A syntax error ends the run, since the start of the next statement is then unknown.
    // Other errors are only recorded and the run goes on. Nothing is rolled back: statements
    // already carried out keep their effect.
    std::string run() {
        while (true) {
            skipWs();
            if (p_ >= t_.size()) break;
            size_t stmtStart = p_;
            std::string word = readPath();
            // The next character cannot start a name, for example a stray "=" or quote. Stopping
            // here also prevents an endless loop, as the cursor did not move.
            if (word.empty()) {
                syntaxError(stmtStart);
                break;
            }
            if (iequals(word, "create")) {
                if (!create()) break;
                continue;
            }
            if (iequals(word, "destroy")) {
                if (!destroy(stmtStart)) break;
                continue;
            }
            skipWs();
            if (p_ >= t_.size() || t_[p_] != '=') {
                syntaxError(p_);
                break;
            }
            ++p_;
            skipWs();
            std::string value;
            bool quoted = false;
            if (p_ < t_.size() && (t_[p_] == '\'' || t_[p_] == '"')) {
                size_t q = p_;
                if (!readQuoted(t_, p_, value)) {
                    syntaxError(q);
                    break;
                }
                quoted = true;
            } else {
                // An unquoted value runs to the next blank, so a.x=10 b.y=20 is two statements. A
                // value with blanks in it must be quoted.
                size_t s = p_;
                while (p_ < t_.size() && !isWs(t_[p_])) ++p_;
                value = std::string(t_.substr(s, p_ - s));
            }
            // The cursor is already past the whole statement, so an assignment that fails leaves
            // the next one readable. Errors point to the start of the statement, not to the value.
            assign(word, value, quoted, stmtStart);
        }
        return error_;
    }

private:
    Engine& e_;
    std::string_view t_;
    // Offset of the next unread byte, shared by the reading methods; each leaves it just past what
    // it consumed.
    size_t p_ = 0;
    std::string error_;

    void skipWs() {
        while (p_ < t_.size() && isWs(t_[p_])) ++p_;
    }
    // A name or path: characters the definition syntax can hold in a name (no control characters).
    std::string readPath() {
        // Never fails by itself: an empty result means no name starts here, and the caller decides
        // whether that is an error.
        size_t s = p_;
        while (p_ < t_.size()) {
            char c = t_[p_];
            unsigned char u = static_cast<unsigned char>(c);
            if (isWs(c) || u < 0x20 || u == 0x7F || c == '=' || c == '(' || c == ')' || c == '\'' || c == '"' ||
                c == ',' || c == ';')
                break;
            ++p_;
        }
        return std::string(t_.substr(s, p_ - s));
    }
    void setError(size_t at, const std::string& msg) {
        // Only the first error is kept, as later ones may just follow from it.
        if (!error_.empty()) return;
        int line = 1, col = 1;
        for (size_t i = 0; i < at && i < t_.size(); ++i) {
            if (t_[i] == '\n') {
                ++line;
                col = 1;
            } else if ((static_cast<unsigned char>(t_[i]) & 0xC0) != 0x80) {
                ++col;
            }
        }
        error_ = "Line " + std::to_string(line) + " Column " + std::to_string(col) + ": " + msg;
    }
    void syntaxError(size_t at) { setError(at, "incorrect syntax."); }

    bool create() {
        skipWs();
        size_t at = p_;
        SyntaxError err;
        size_t used = 0;
        // Parses from the cursor on and learns through used how much text the clause took. The
        // parser's own error is not passed on; the message gives the start of the clause instead.
        auto sec = parseClause(t_.substr(p_), &err, &used);
        if (!sec) {
            syntaxError(at);
            return false;
        }
        // Move on before checking the clause, so that a refused create still leaves the cursor at
        // the next statement.
        p_ += used;
        if (!sec->isObject()) {
            setError(at, "cannot create " + sec->kind + ".");
            return true;
        }
        Definition& d = e_.def_;
        std::string name = sec->get("name");
        // Creating an object under a name already in use replaces the old one, compared without
        // regard to case. The new object goes to the end of the sections, so it doesn't inherit
        // the old position. Unnamed objects replace nothing.
        if (!name.empty()) {
            for (auto it = d.sections.begin(); it != d.sections.end(); ++it)
                if (it->isObject() && iequals(it->get("name"), name)) {
                    d.sections.erase(it);
                    break;
                }
        }
        if (sec->kind == "column") {
            int id = std::atoi(sec->get("id").c_str());
            if (id < 1 || id > e_.columnCount()) {
                setError(at, "invalid column id.");
                return true;
            }
        }
        d.sections.push_back(std::move(*sec));
        return true;
    }

    // Takes two forms: "destroy name" removes one object, "destroy column name" removes the table
    // column itself together with the objects that show it.
    bool destroy(size_t stmtStart) {
        skipWs();
        size_t at = p_;
        std::string name = readPath();
        bool column = false;
        if (iequals(name, "column")) {
            skipWs();
            size_t save = p_;
            std::string n2 = readPath();
            if (!n2.empty()) {
                column = true;
                name = n2;
                at = save;
            } else {
                // Nothing follows the word, so "column" is itself the name of the object to
                // destroy.
                p_ = save;
            }
        }
        if (name.empty()) {
            syntaxError(at);
            return false;
        }
        Definition& d = e_.def_;
        if (column) {
            int c = d.columnIndex(name);
            if (!c) {
                setError(at, "unknown column " + name + ".");
                return true;
            }
            e_.destroyColumn(c);
            return true;
        }
        for (auto it = d.sections.begin(); it != d.sections.end(); ++it) {
            // object() yields a pointer but erase needs an iterator, so the loop looks for the
            // section at that address. Return at once after erasing, as the iterator is no longer
            // valid.
            if (it->isObject() && &*it == d.object(name)) {
                d.sections.erase(it);
                return true;
            }
        }
        setError(at, "unknown object " + name + ".");
        return true;
    }

    // Finds the owner of the path and writes there. Table attributes go to the column definition,
    // the rest to the visual object, and band paths are tried only when neither an object nor a
    // column matches, in the same order as describeOne.
    void assign(const std::string& path, const std::string& value, bool quoted, size_t at) {
        Definition& d = e_.def_;
        size_t dot = path.find('.');
        if (dot == std::string::npos || dot + 1 >= path.size()) {
            setError(at, "incorrect syntax.");
            return;
        }
        std::string head = path.substr(0, dot);
        std::string attr = lowerAscii(path.substr(dot + 1));
        // An attribute name starting with "//" would be exported as the start of a comment.
        if (attr.starts_with("//")) {
            setError(at, "incorrect syntax.");
            return;
        }
        if (iequals(head, "datawindow")) {
            setDataWindow(attr, value, quoted, at);
            return;
        }
        int col = 0;
        Section* obj = nullptr;
        // A path such as ".x" leaves head empty. Reading index 0 is still defined for std::string
        // and gives a null character, so such a path falls through to the name lookup.
        if (head[0] == '#') {
            col = e_.columnNumber(std::string_view(head));
            if (!col) {
                setError(at, "unknown column " + head + ".");
                return;
            }
            for (Section& s : d.sections)
                if (s.kind == "column" && std::atoi(s.get("id").c_str()) == col) obj = &s;
        } else {
            obj = d.object(head);
            if (obj && obj->kind == "column") col = std::atoi(obj->get("id").c_str());
            if (!obj) col = d.columnIndex(head);
        }
        if (!obj && !col) {
            if (auto bp = bandPath(path)) {
                setBand(*bp, value, quoted, at);
                return;
            }
            setError(at, "unknown object " + head + ".");
            return;
        }
        // The column definition takes table attributes in any case, and other attributes only when
        // the column has no object to hold them. The range test is needed because an object's id
        // may name no existing column.
        if (col >= 1 && col <= e_.columnCount() && (isTableColumnAttr(attr) || (!obj && attr != "name"))) {
            ColumnDef& cd = d.columns[col - 1];
            if (attr == "coltype" || attr == "type" || attr == "id") {
                setError(at, "the column's type cannot change.");
                return;
            }
            // The database name and the initial value are stored as quoted even when the script
            // wrote them bare.
            cd.set(attr, value, quoted || attr == "dbname" || attr == "initial");
            return;
        }
        if (!obj) {
            setError(at, "unknown object " + head + ".");
            return;
        }
        // "type" is among the common attributes so that Describe can answer it; writing it has to
        // be refused separately.
        if (!knownAttr(*obj, attr) || attr == "type") {
            setError(at, "unknown attribute " + attr + ".");
            return;
        }
        std::string v = value;
        if (attr == "visible" || attr == "protect") {
            // a "default<TAB>expression" value stays as given
            if (v.find('\t') == std::string::npos) v = normalizeBool(v);
        }
        if (attr == "name") {
            obj->set("name", v, false);
            return;
        }
        // Must run before the new width is stored, since it takes the difference from the width
        // the object still has.
        if (attr == "width") closeUpGrid(*obj, v);
        obj->set(attr, v, true);
        e_.computeCache_.clear();
    }

    // A grid keeps its columns side by side: a column (or computed field) of the detail band that becomes
    // narrower or wider moves everything right of it by the difference, in every band, so a column
    // narrowed to nothing leaves no gap. Its own heading stays where it is.
    void closeUpGrid(const Section& obj, const std::string& newWidth) {
        Definition& d = e_.def_;
        const Section* dw = d.datawindow();
        if (!dw || std::atoi(dw->get("processing").c_str()) != 1) return;
        if (!iequals(obj.get("band"), "detail") || (obj.kind != "column" && obj.kind != "compute")) return;
        char* end = nullptr;
        const long w1 = std::strtol(newWidth.c_str(), &end, 10);
        // The whole text must be a number. "300" passes, while a number followed by a tab and an
        // expression stops at the tab and returns here.
        if (end == newWidth.c_str() || *end != '\0') return;  // an expression: no fixed width to follow
        const long x0 = std::atol(obj.get("x").c_str());
        // Narrowing a column at x 500 from 300 to 0 gives -300: an object at 800 moves to 500, one
        // at 400 stays.
        const long delta = w1 - std::atol(obj.get("width").c_str());
        if (delta == 0) return;
        const std::string heading = obj.name() + "_t";
        // Order of the detail objects in the definition decides among objects at the same x.
        auto place = [&](const Section* s) -> long {
            for (size_t i = 0; i < d.sections.size(); ++i)
                if (&d.sections[i] == s) return static_cast<long>(i);
            return -1;
        };
        // Position decides when two objects share an x, which happens after a column was narrowed
        // to nothing. Say a is at 0 with width 100 and b follows at 100. Setting a to 0 moves b to
        // 0. Widening a back to 100 must move b again, and it does because b comes later in the
        // definition.
        const long mine = place(&obj);
        for (Section& o : d.sections) {
            if (&o == &obj || !o.isObject() || !o.has("x") || iequals(o.name(), heading)) continue;
            const long x = std::atol(o.get("x").c_str());
            bool right = x > x0;
            if (x == x0) {
                // the column it belongs to: itself in the detail band, else the column its heading names
                const Section* owner = &o;
                // Outside the detail band an object at the same x moves with the column it is
                // named after: "b_t" follows "b". If the name leads to no object there is no
                // owner, and it stays in place.
                if (!iequals(o.get("band"), "detail")) {
                    const std::string n = o.name();
                    owner = n.size() > 2 && iequals(n.substr(n.size() - 2), "_t") ? d.object(n.substr(0, n.size() - 2))
                                                                                 : nullptr;
                }
                right = owner && owner != &obj && place(owner) > mine;
            }
            // Only attribute values change here; no section is added or removed, so the loop and
            // the positions stay valid.
            if (right) o.set("x", std::to_string(x + delta), true);
        }
    }

    // Handles the properties that need a check or a special place and stores the others in the
    // datawindow clause as given. The order matters: whatever no branch catches ends up in that
    // last step.
    void setDataWindow(const std::string& attr, const std::string& value, bool quoted, size_t at) {
        Definition& d = e_.def_;
        if (attr == "table.select" || attr == "table.sqlselect") {
            // Select, filter and sort go through the engine's own setters rather than into the
            // clause as plain text.
            e_.SetSQLSelect(value);
            return;
        }
        if (attr == "table.filter") {
            if (e_.SetFilter(value) != 1) setError(at, "invalid filter expression.");
            return;
        }
        if (attr == "table.sort") {
            if (e_.SetSort(value) != 1) setError(at, "invalid sort criteria.");
            return;
        }
        if (attr.rfind("table.", 0) == 0) {
            std::string a = attr.substr(6);
            if (a == "update" || a == "updatewhere" || a == "updatekeyinplace") {
                d.table()->set(a, value, a == "update");
                return;
            }
            setError(at, "unknown attribute datawindow." + attr + ".");
            return;
        }
        // Describe works these out from the definition each time, so there is no stored value to
        // change.
        if (attr == "syntax" || attr == "objects" || attr == "column.count" || attr == "bands") {
            setError(at, "the attribute datawindow." + attr + " cannot change.");
            return;
        }
        if (attr == "zoom" || attr == "print.preview.zoom") {
            std::string v = value;
            // A trailing percent sign is accepted and dropped, so "150%" is stored as 150. Zero,
            // negative and non-numeric values are refused.
            if (!v.empty() && v.back() == '%') v.pop_back();
            auto n = Decimal::parse(v);
            if (!n || n->sign() <= 0) {
                setError(at, "invalid zoom " + value + ".");
                return;
            }
            d.datawindow()->set(attr, n->toString(), false);
            return;
        }
        // Sends "datawindow.header.height" the same way as "header.height", so both spellings get
        // the same checks and are stored in the same band.
        if (auto bp = bandPath(attr)) {
            setBand(*bp, value, quoted, at);
            return;
        }
        if (attr == "horizontalscrollposition" || attr == "verticalscrollposition") {
            // the view takes a position within its reach, as the scroll bar would
            PagingSource* view = pagingOf(&e_);
            const long limit = view ? view->scrollLimit(attr[0] == 'h') : -1;
            // A negative limit means there is no view to give one; the value then falls through
            // and is stored as written.
            if (limit >= 0) {
                // With a limit of 400, a request for 900 is stored as 400 and one for -5 as 0.
                const long pos = std::clamp(static_cast<long>(toLong(trimmed(value))), 0L, limit);
                d.datawindow()->set(attr, std::to_string(pos), false);
                return;
            }
        }
        // switches answer "yes"/"no" whichever way a script wrote them (callers compare with "yes")
        static const std::set<std::string> switches = {"readonly", "print.preview", "print.preview.rulers",
                                                       "print.collate", "print.prompt", "print.preview.outline"};
        if (switches.count(attr)) {
            std::string v = normalizeBool(trimmed(value));
            // A value that isn't a yes or no word or digit is not an error here; it falls through
            // and is stored unchanged.
            if (v == "1" || v == "0") {
                d.datawindow()->set(attr, v == "1" ? "yes" : "no", false);
                return;
            }
        }
        // Catches header and trailer paths that bandPath refused, such as "header.0.height".
        // Without this they would be stored as plain attributes of the datawindow clause.
        if (attr.rfind("trailer.", 0) == 0 || attr.rfind("header.", 0) == 0) {
            setError(at, "unknown band.");
            return;
        }
        d.datawindow()->set(attr, value, quoted);
    }

    void setBand(const BandPath& bp, const std::string& value, bool quoted, size_t at) {
        Definition& d = e_.def_;
        // assign tests for "//" only at the start of the whole attribute, so in
        // "datawindow.header.//x" the band's part has to be checked again here.
        if (bp.attr.empty() || bp.attr.find_first_of(" \t") != std::string::npos || bp.attr.starts_with("//")) {
            syntaxError(at);
            return;
        }
        if (bp.attr == "height") {
            // a band's height is a number of units, or "default<TAB>expression" kept as given
            if (value.find('\t') == std::string::npos) {
                auto n = Decimal::parse(trimmed(value));
                // Zero is allowed and gives a band of no height; only negative numbers and text
                // that isn't a number are refused.
                if (!n || n->sign() < 0) {
                    setError(at, "invalid band height " + value + ".");
                    return;
                }
            }
        }
        if (bp.level) {
            Section* g = groupOfLevel(d, bp.level);
            if (!g) {
                setError(at, "unknown band.");
                return;
            }
            // The clause of the group holds both of its bands, so the band's name goes in front of
            // the attribute: "trailer.2.height" becomes "trailer.height" in the second group.
            g->set(bp.band + "." + bp.attr, value, quoted);
            return;
        }
        Section* band = d.band(bp.band);
        // A plain band without a clause gets one on its first assignment. It must be looked up
        // again after the insertion, because the local section was moved from and is not the
        // stored one.
        if (!band) {
            Section s;
            s.kind = bp.band;
            d.sections.push_back(std::move(s));
            band = d.band(bp.band);
        }
        band->set(bp.attr, value, quoted);
    }
};

std::string Engine::Modify(std::string_view statements) {
    if (!hasDef_) return "Line 1 Column 1: no definition.";
    ModifyRunner r(*this, statements);
    std::string result = r.run();
    // Counted even when the result is an error, because statements before or after the failing one
    // may have changed the definition.
    ++schemaVersion_;
    return result;
}

// Removes a column from the definition, the visual objects and the row store together. The number
// is 1-based and must exist, as it is used without a check.
void Engine::destroyColumn(int c) {
    def_.columns.erase(def_.columns.begin() + (c - 1));
    auto& secs = def_.sections;
    // The step forward is at the end of the body, not in the loop header: after an erase the
    // returned iterator already stands on the next section.
    for (auto it = secs.begin(); it != secs.end();) {
        if (it->kind == "column") {
            int id = std::atoi(it->get("id").c_str());
            if (id == c) {
                it = secs.erase(it);
                continue;
            }
            // Later columns move down by one, so their objects must follow. Destroying column 2 of
            // 4 erases the objects with id 2 and turns ids 3 and 4 into 2 and 3.
            if (id > c) it->set("id", std::to_string(id - 1), false);
        }
        ++it;
    }
    // The store has to lose the same column, or the data would no longer line up with the new
    // numbers.
    store_->eraseColumn(c);
    // Keeps the current column within the columns that remain.
    if (currentColumn_ > columnCount()) currentColumn_ = columnCount();
}

// ------------------------------------------------------------------ object-model paths

std::string ObjectAttribute::get() const {
    // one path, never a list of them
    if (path_.empty() || path_.find_first_of(" \t\r\n") != std::string::npos) return "!";
    // The check above matters because Describe would split a path with blanks into several and
    // return several answers.
    return e_.Describe(path_);
}

// Builds a single Modify statement from the path and the value, so an assignment through the
// object model meets the same checks as a script's. Returns Modify's result: empty on success,
// otherwise the error text.
std::string ObjectAttribute::set(const Value& v) {
    // the path must stay one name: no blank, "=", quote or parenthesis may smuggle in another statement
    for (char c : path_) {
        unsigned char u = static_cast<unsigned char>(c);
        if (isWs(c) || u < 0x20 || c == '=' || c == '\'' || c == '"' || c == '(' || c == ')')
            return "Line 1 Column 1: incorrect syntax.";
    }
    if (path_.empty()) return "Line 1 Column 1: incorrect syntax.";
    std::string text;
    // Null is written as an empty value, and booleans as the words "yes" and "no", which
    // normalizeBool understands where the attribute is a switch.
    if (v.isNull()) text.clear();
    else if (v.kind() == Kind::Boolean) text = v.toBool() ? "yes" : "no";
    else text = v.toString();
    // The value goes in as a quoted literal, so blanks in it don't end the statement; readQuoted
    // decodes it on the other side.
    return e_.Modify(path_ + "=" + quoteLiteral(text));
}

}  // namespace rt::dw
