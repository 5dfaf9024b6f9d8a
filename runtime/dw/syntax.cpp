/*
 * Turns definition text into a Definition of sections, columns and attributes, answers lookups on
 * it, and writes it back as text. parseDefinition() drives a Reader whose methods descend from
 * clause to list, item and value over one shared position; the first failure is recorded and ends
 * the parse. Column entries of table clauses move to Definition::columns, whose order gives the
 * 1-based column numbers, and exportText() puts them back inside the table section. Lookups such
 * as object() and find() return pointers into the definition's vectors, so adding or removing
 * entries can invalidate them.
 */
#include "runtime/dw/syntax.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace rt::dw {

// The casts matter for bytes above 127: where char is signed they would reach tolower() as
// negative numbers, for which its behavior is undefined.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string lowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::string SyntaxError::text() const {
    return "Line " + std::to_string(line) + " Column " + std::to_string(column) + ": " +
           (message.empty() ? std::string("incorrect syntax.") : message);
}

// ---- attribute lists ----

const Node* AttrList::find(std::string_view name) const {
    for (const Node& n : attrs)
        if (!n.name.empty() && iequals(n.name, name)) return &n;
    return nullptr;
}
Node* AttrList::find(std::string_view name) {
    for (Node& n : attrs)
        if (!n.name.empty() && iequals(n.name, name)) return &n;
    return nullptr;
}
// The default stands in for a missing attribute and for one that holds a list; an attribute
// present with an empty value returns that empty value.
std::string AttrList::get(std::string_view name, std::string_view dflt) const {
    const Node* n = find(name);
    return n && !n->isList ? n->value : std::string(dflt);
}
// An existing attribute keeps its place and the spelling of its name, and a list it held is
// discarded. Otherwise the attribute is added at the end.
void AttrList::set(std::string_view name, std::string value, bool quoted) {
    if (Node* n = find(name)) {
        n->isList = false;
        n->items.clear();
        n->value = std::move(value);
        n->quoted = quoted;
        return;
    }
    attrs.push_back(Node::scalar(std::string(name), std::move(value), quoted));
}
bool AttrList::erase(std::string_view name) {
    auto it = std::find_if(attrs.begin(), attrs.end(), [&](const Node& n) { return !n.name.empty() && iequals(n.name, name); });
    if (it == attrs.end()) return false;
    attrs.erase(it);
    return true;
}

// Compares exactly, which works because clause() lower-cases a section's kind. A section built by
// hand needs a lower-case kind too.
bool Section::isObject() const {
    static const char* const kinds[] = {"text", "column", "compute", "line", "rectangle", "roundrectangle", "ellipse",
                                        "bitmap", "button", "groupbox", "report", "graph", "ole", "tableblob",
                                        "inkpicture", "animation", "oval"};
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

// Drops a size and the blanks before it, so "decimal(2)" is looked up as "decimal" and "char (20)"
// as "char". A type not listed here, the empty one included, counts as String.
Kind kindOfType(std::string_view type) {
    std::string t = lowerAscii(type);
    auto p = t.find('(');
    std::string base = p == std::string::npos ? t : t.substr(0, p);
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (base == "char" || base == "varchar" || base == "string" || base == "charc" || base == "text") return Kind::String;
    if (base == "decimal" || base == "dec" || base == "numeric") return Kind::Decimal;
    if (base == "number" || base == "real" || base == "double" || base == "float") return Kind::Number;
    if (base == "long" || base == "int" || base == "integer" || base == "ulong" || base == "uint" ||
        base == "longlong" || base == "unsignedlong" || base == "unsignedinteger")
        return Kind::Long;
    if (base == "date") return Kind::Date;
    if (base == "datetime" || base == "timestamp") return Kind::DateTime;
    if (base == "time") return Kind::Time;
    if (base == "blob") return Kind::Blob;
    if (base == "boolean") return Kind::Boolean;
    return Kind::String;
}

static bool yes(std::string_view v) { return iequals(v, "yes") || iequals(v, "true") || v == "1"; }

Kind ColumnDef::kind() const { return kindOfType(type()); }
bool ColumnDef::isKey() const { return yes(get("key")); }
bool ColumnDef::isUpdatable() const { return yes(get("update")); }
bool ColumnDef::inUpdateWhere() const { return yes(get("updatewhereclause")); }

Kind Argument::kind() const { return kindOfType(type); }

// ---- definition accessors ----

Section* Definition::datawindow() { return const_cast<Section*>(std::as_const(*this).datawindow()); }
const Section* Definition::datawindow() const {
    for (const Section& s : sections)
        if (s.kind == "datawindow") return &s;
    return nullptr;
}
// The non-const accessors run the const search and cast its result back, which is allowed because
// *this is not const here. Without as_const the call would pick this overload again and recurse.
Section* Definition::table() { return const_cast<Section*>(std::as_const(*this).table()); }
const Section* Definition::table() const {
    for (const Section& s : sections)
        if (s.kind == "table") return &s;
    return nullptr;
}
Section* Definition::band(std::string_view name) { return const_cast<Section*>(std::as_const(*this).band(name)); }
const Section* Definition::band(std::string_view name) const {
    for (const Section& s : sections)
        if (!s.isObject() && iequals(s.kind, name)) return &s;
    return nullptr;
}
// Sorted by the level as a number, so level 10 comes after level 2. The sort is stable: groups of
// equal level stay in the order of their sections.
std::vector<const Section*> Definition::groups() const {
    std::vector<const Section*> g;
    for (const Section& s : sections)
        if (s.kind == "group") g.push_back(&s);
    std::stable_sort(g.begin(), g.end(), [](const Section* a, const Section* b) {
        return std::atoi(a->get("level").c_str()) < std::atoi(b->get("level").c_str());
    });
    return g;
}
Section* Definition::object(std::string_view name) { return const_cast<Section*>(std::as_const(*this).object(name)); }
const Section* Definition::object(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const Section& s : sections)
        if (s.isObject() && iequals(s.get("name"), name)) return &s;
    // a column object without a name of its own answers to its column's name
    int idx = columnIndex(name);
    // Tried only after no object has the name itself. If the third column is called price, an
    // unnamed column object with id=3 is found as price.
    if (idx > 0)
        for (const Section& s : sections)
            if (s.kind == "column" && !s.has("name") && std::atoi(s.get("id").c_str()) == idx) return &s;
    return nullptr;
}
std::vector<std::string> Definition::objectNames() const {
    std::vector<std::string> names;
    for (const Section& s : sections) {
        if (!s.isObject()) continue;
        std::string n = s.get("name");
        if (n.empty() && s.kind == "column") {
            int id = std::atoi(s.get("id").c_str());
            // An id outside the column list gives no name, and the object is then left out of the
            // result.
            if (id >= 1 && id <= static_cast<int>(columns.size())) n = columns[id - 1].name();
        }
        if (!n.empty()) names.push_back(n);
    }
    return names;
}
int Definition::columnIndex(std::string_view name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (iequals(columns[i].name(), name)) return static_cast<int>(i + 1);
    return 0;
}
std::string Definition::retrieve() const {
    const Section* t = table();
    return t ? t->get("retrieve") : std::string();
}
// Expects a list of lists: arguments=(("id", number)) gives one argument named id of type number.
// Entries that are not lists, or are empty, are skipped, and a missing type leaves the member at
// its default.
std::vector<Argument> Definition::arguments() const {
    std::vector<Argument> out;
    const Section* t = table();
    const Node* a = t ? t->find("arguments") : nullptr;
    if (!a || !a->isList) return out;
    for (const Node& item : a->items) {
        if (!item.isList || item.items.empty()) continue;
        Argument arg;
        arg.name = item.items[0].value;
        if (item.items.size() > 1) arg.type = item.items[1].value;
        out.push_back(arg);
    }
    return out;
}

// ---- writing ----

std::string quoteSyntax(std::string_view text) {
    // Puts a ~ before quotes and tildes, so a"b~ is written as "a~"b~~". Reader::quoted() undoes
    // this, as it takes an unlisted character after ~ literally.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '~') out += '~';
        out += c;
    }
    out += '"';
    return out;
}

// Tells whether the value, written bare, would read back differently. An empty one would be
// rejected, a blank or comma would end it early, a leading ( would open a list, and a surplus )
// would close the enclosing one. Balanced parentheses as in char(10) may stay bare.
static bool needsQuotes(std::string_view v) {
    if (v.empty()) return true;
    int depth = 0;
    for (char c : v) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isspace(u) || c == '"' || c == '\'' || c == ',' || c == '=' || c == '~') return true;
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return true;
    }
    // A bare value starting with "//" would read back as a comment running to the end of the line.
    return depth != 0 || v.front() == '(' || v.starts_with("//");
}

void writeNode(std::string& out, const Node& n) {
    if (!n.name.empty()) {
        out += n.name;
        out += '=';
    }
    if (n.isList) {
        out += '(';
        bool first = true;
        for (const Node& item : n.items) {
            // The comma goes before unnamed items and a blank before named ones, giving (a, b) but
            // (a b=1). The reader skips either separator.
            if (!first) out += item.name.empty() ? ", " : " ";
            first = false;
            writeNode(out, item);
        }
        out += ')';
        return;
    }
    if (n.quoted || needsQuotes(n.value)) out += quoteSyntax(n.value);
    else out += n.value;
}

static void writeSection(std::string& out, const Section& s, const std::vector<ColumnDef>* columns) {
    out += s.kind;
    out += '(';
    bool first = true;
    // The columns come before the section's own attributes, in the order of their numbers, so
    // reading the text again numbers them the same way.
    if (columns) {
        for (const ColumnDef& c : *columns) {
            if (!first) out += "\n ";
            first = false;
            out += "column=(";
            bool f2 = true;
            for (const Node& a : c.attrs) {
                if (!f2) out += ' ';
                f2 = false;
                writeNode(out, a);
            }
            out += ')';
        }
    }
    for (const Node& a : s.attrs) {
        if (!first) out += columns ? "\n " : " ";
        first = false;
        writeNode(out, a);
    }
    out += " )\n";
}

std::string Definition::exportText() const {
    std::string out = "release " + release + ";\n";
    for (const Section& s : sections) writeSection(out, s, s.kind == "table" ? &columns : nullptr);
    return out;
}

// ---- reading ----

namespace {

// A cursor over the text. Each parsing step moves p past what it took and returns false on
// failure; callers pass that straight up, so p and depth are not restored for another try.
struct Reader {
    std::string_view t;
    size_t p = 0;
    SyntaxError err;
    bool failed = false;

    bool atEnd() const { return p >= t.size(); }
    char peek() const { return atEnd() ? '\0' : t[p]; }
    // Skips comments along with blanks. It is not called inside quoted or bare values, so a // in
    // the middle of one stays part of it.
    void skipWs() {
        while (!atEnd()) {
            unsigned char c = static_cast<unsigned char>(t[p]);
            if (std::isspace(c)) {
                ++p;
            } else if (c == '/' && p + 1 < t.size() && t[p + 1] == '/') {
                while (!atEnd() && t[p] != '\n') ++p;
            } else {
                break;
            }
        }
    }
    bool fail(std::string msg = {}) {
        if (!failed) {
            failed = true;
            err.line = 1;
            err.column = 1;
            for (size_t i = 0; i < p && i < t.size(); ++i) {
                if (t[i] == '\n') {
                    ++err.line;
                    err.column = 1;
                } else if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
                    ++err.column;
                }
            }
            err.message = std::move(msg);
        }
        return false;
    }
    static bool nameChar(char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return !(std::isspace(u) || u < 0x20 || u == 0x7F || c == '=' || c == '(' || c == ')' || c == ',' || c == '"' || c == '\'' || c == ';');
    }
    std::string name() {
        size_t s = p;
        while (!atEnd() && nameChar(t[p])) ++p;
        return std::string(t.substr(s, p - s));
    }
    // A quoted text with ~ escapes; p at the opening quote.
    bool quoted(std::string& out) {
        // Either quote character may open the text and the same one closes it, so the other can
        // appear inside unescaped. The start is kept because an unterminated text has run to the
        // end by then, and the error should point at its opening quote.
        size_t start = p;
        char q = t[p++];
        out.clear();
        while (!atEnd()) {
            char c = t[p++];
            if (c == q) return true;
            if (c == '~' && !atEnd()) {
                char e = t[p++];
                switch (e) {
                    case 't': out += '\t'; break;
                    case 'r': out += '\r'; break;
                    case 'n': out += '\n'; break;
                    default: out += e; break;
                }
                continue;
            }
            out += c;
        }
        p = start;
        return fail("unterminated text.");
    }
    // A bare value: up to a blank, a comma or an unbalanced ')'; balanced parentheses belong to it (char(10)).
    std::string bare() {
        // Inside parentheses, blanks, commas and quotes belong to the value. In decimal(2)) the
        // first ) brings the depth back to 0 and the second ends the value, left for list() to
        // read.
        size_t s = p;
        int depth = 0;
        while (!atEnd()) {
            char c = t[p];
            unsigned char u = static_cast<unsigned char>(c);
            if (depth == 0 && (std::isspace(u) || c == ',' || c == ')' || c == '"')) break;
            if (c == '(') ++depth;
            if (c == ')') --depth;
            ++p;
        }
        return std::string(t.substr(s, p - s));
    }
    int depth = 0;
    // Items of a list up to the closing ')'; p just after '('.
    bool list(std::vector<Node>& items) {
        // Lists recurse through item() and value(), so the limit bounds the use of the call stack.
        // The section's own parentheses count as the first level.
        if (++depth > 64) return fail("nesting too deep.");
        while (true) {
            skipWs();
            if (atEnd()) return fail("missing ).");
            char c = peek();
            if (c == ')') {
                ++p;
                --depth;
                return true;
            }
            if (c == ',') {
                ++p;
                continue;
            }
            Node n;
            if (!item(n)) return false;
            // a repeated attribute: the later value holds, in the first one's place
            if (!n.name.empty()) {
                auto it = std::find_if(items.begin(), items.end(), [&](const Node& o) { return !o.name.empty() && iequals(o.name, n.name); });
                // Repeated column entries are all kept, as a table has one per column. For other
                // names x=1 y=2 x=3 leaves x=3 followed by y=2.
                if (it != items.end() && !iequals(n.name, "column")) {
                    *it = std::move(n);
                    continue;
                }
            }
            items.push_back(std::move(n));
        }
    }
    bool value(Node& n) {
        char c = peek();
        if (c == '"' || c == '\'') {
            n.quoted = true;
            return quoted(n.value);
        }
        if (c == '(') {
            ++p;
            n.isList = true;
            return list(n.items);
        }
        n.value = bare();
        if (n.value.empty()) return fail();
        return true;
    }
    bool item(Node& n) {
        char c = peek();
        if (c == '"' || c == '\'' || c == '(') return value(n);
        std::string nm = name();
        if (nm.empty()) return fail();
        // Blanks may stand before the =, so they are skipped to look for it. If there is none, p
        // goes back, and a ( after a blank then starts an item of its own instead of joining the
        // word.
        size_t save = p;
        skipWs();
        if (peek() == '=') {
            ++p;
            skipWs();
            if (atEnd()) return fail();
            n.name = nm;
            return value(n);
        }
        p = save;
        // positional bare word, possibly with a balanced parenthesis part (decimal(2))
        if (peek() == '(') {
            size_t s = p;
            int d = 0;
            while (!atEnd()) {
                if (t[p] == '(') ++d;
                if (t[p] == ')' && --d == 0) {
                    ++p;
                    break;
                }
                ++p;
            }
            if (d != 0) return fail("missing ).");
            nm += std::string(t.substr(s, p - s));
        }
        n.value = nm;
        return true;
    }
    bool clause(Section& s) {
        std::string kind = name();
        if (kind.empty()) return fail();
        skipWs();
        if (peek() != '(') return fail();
        ++p;
        // Lower-casing here is what lets the lookups compare most kinds exactly.
        s.kind = lowerAscii(kind);
        return list(s.attrs);
    }
};

}  // namespace

// Reads one clause and ignores whatever follows it. On success consumed is the offset just past
// the closing parenthesis, leading blanks and comments included; error is written only on failure.
std::optional<Section> parseClause(std::string_view text, SyntaxError* error, size_t* consumed) {
    Reader r;
    r.t = text;
    r.skipWs();
    Section s;
    if (!r.clause(s)) {
        if (error) *error = r.err;
        return std::nullopt;
    }
    if (consumed) *consumed = r.p;
    return s;
}

std::optional<Definition> parseDefinition(std::string_view text, SyntaxError* error) {
    Reader r;
    r.t = text;
    Definition def;
    // export headers ("$PBExportHeader$...") and a byte order mark come before the syntax
    if (text.substr(0, 3) == "\xEF\xBB\xBF") r.p = 3;
    bool any = false;
    while (true) {
        r.skipWs();
        if (r.atEnd()) break;
        if (r.peek() == '$') {
            while (!r.atEnd() && r.peek() != '\n') ++r.p;
            continue;
        }
        size_t start = r.p;
        std::string word = r.name();
        // A release statement does not count as a definition: a text with nothing else ends in the
        // "no definition." error.
        if (iequals(word, "release")) {
            r.skipWs();
            std::string v = r.name();
            r.skipWs();
            if (v.empty() || r.peek() != ';') {
                r.fail();
                break;
            }
            ++r.p;
            def.release = v;
            continue;
        }
        // The word was read only to recognize release, so clause() starts again at its first
        // character.
        r.p = start;
        Section s;
        if (!r.clause(s)) break;
        any = true;
        if (s.kind == "table") {
            // a second table clause adds to the first (a repeated attribute: the later one holds)
            Section* first = def.table();
            std::vector<Node> rest;
            // Column lists are split off in reading order, so the columns of a second table clause
            // are numbered on from those of the first.
            for (Node& n : s.attrs) {
                if (iequals(n.name, "column") && n.isList) {
                    ColumnDef c;
                    c.attrs = std::move(n.items);
                    def.columns.push_back(std::move(c));
                } else {
                    rest.push_back(std::move(n));
                }
            }
            if (first) {
                for (Node& n : rest) {
                    // An unnamed attribute cannot match an earlier one and is appended.
                    if (Node* old = first->find(n.name); old && !n.name.empty()) *old = std::move(n);
                    else first->attrs.push_back(std::move(n));
                }
                continue;
            }
            s.attrs = std::move(rest);
        }
        def.sections.push_back(std::move(s));
    }
    if (!r.failed && !any) r.fail("no definition.");
    if (r.failed) {
        if (error) *error = r.err;
        return std::nullopt;
    }
    // From here on a successful parse is sure to have a datawindow and a table section, even where
    // the text had neither, so datawindow() and table() do not return null on the result.
    if (!def.datawindow()) {
        Section dw;
        dw.kind = "datawindow";
        def.sections.insert(def.sections.begin(), std::move(dw));
    }
    if (!def.datawindow()->has("processing")) def.datawindow()->set("processing", "0", false);
    if (!def.table()) {
        Section t;
        t.kind = "table";
        def.sections.push_back(std::move(t));
    }
    return def;
}

}  // namespace rt::dw
