// Grid definitions: the source syntax ("release 9; datawindow(...) header(...) table(...) text(...) ...")
// parsed into an ordered, editable model and exported back so that export -> parse -> export is stable.
//
// Every attribute is kept as given (its text, whether it was quoted, its position), so that painting can
// read geometry and fonts later and Describe/Modify can answer and change any attribute by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/value.h"

namespace rt::dw {

// One attribute (name=value), one positional value ("col" in by=("col")) or one parenthesised list.
struct Node {
    std::string name;      // "" for a positional item
    std::string value;     // the unescaped text of a scalar
    bool quoted = false;   // written with quotes
    bool isList = false;
    std::vector<Node> items;

    static Node scalar(std::string name, std::string value, bool quoted) {
        Node n;
        n.name = std::move(name);
        n.value = std::move(value);
        n.quoted = quoted;
        return n;
    }
};

// Attribute lists with case-insensitive lookup; a repeated attribute keeps its first place, the later value.
struct AttrList {
    std::vector<Node> attrs;

    const Node* find(std::string_view name) const;
    Node* find(std::string_view name);
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::string get(std::string_view name, std::string_view dflt = {}) const;
    void set(std::string_view name, std::string value, bool quoted);
    bool erase(std::string_view name);
};

// A top-level clause: "datawindow(...)", "header(...)", "group(...)", "text(...)", "htmltable(...)".
struct Section : AttrList {
    std::string kind;  // lower case
    bool isObject() const;
    std::string name() const { return get("name"); }
};

struct ColumnDef : AttrList {
    std::string name() const { return get("name"); }
    std::string type() const { return get("type"); }   // "char(10)", "decimal(2)", "number", ...
    std::string dbname() const { return get("dbname"); }
    Kind kind() const;
    bool isKey() const;
    bool isUpdatable() const;        // update=yes
    bool inUpdateWhere() const;      // updatewhereclause=yes
};

struct Argument {
    std::string name;
    std::string type;  // string, number, decimal, date, datetime, time, ...
    Kind kind() const;
};

struct Definition {
    std::string release = "9";
    // Every clause in order except the table's columns; the table clause holds its other attributes.
    std::vector<Section> sections;
    std::vector<ColumnDef> columns;

    Section* datawindow();
    const Section* datawindow() const;
    Section* table();
    const Section* table() const;
    // header, detail, summary, footer by name; "header.1"/"trailer.1" for group bands are the group clause.
    Section* band(std::string_view name);
    const Section* band(std::string_view name) const;
    std::vector<const Section*> groups() const;  // in level order

    // Visual objects by name (case-insensitive); a column object also answers to its column's name.
    Section* object(std::string_view name);
    const Section* object(std::string_view name) const;
    std::vector<std::string> objectNames() const;  // definition order

    int columnIndex(std::string_view name) const;  // 1-based, 0 when none
    std::string retrieve() const;
    std::vector<Argument> arguments() const;

    // The source text; parse(exportText()) gives the same model.
    std::string exportText() const;
};

struct SyntaxError {
    int line = 1;
    int column = 1;
    std::string message;
    std::string text() const;  // "Line 1 Column 12: incorrect syntax."
};

std::optional<Definition> parseDefinition(std::string_view text, SyntaxError* error = nullptr);
// Parses the attribute list of one clause, "text(band=header ... )" (used by Modify "create").
std::optional<Section> parseClause(std::string_view text, SyntaxError* error = nullptr, size_t* consumed = nullptr);

// Writing attribute values: a text in double quotes with ~ escapes for ~ and ".
std::string quoteSyntax(std::string_view text);
void writeNode(std::string& out, const Node& n);

// Kind of a column type text ("char(10)" -> String, "decimal(2)" -> Decimal, "long" -> Long ...).
Kind kindOfType(std::string_view type);

// Case-insensitive ASCII comparison (names of objects, columns and attributes).
bool iequals(std::string_view a, std::string_view b);
std::string lowerAscii(std::string_view s);

}  // namespace rt::dw
