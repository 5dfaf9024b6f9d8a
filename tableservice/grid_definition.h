// Grid definitions of the table-operation windows, written from a list of columns: one header text and
// one detail column per column, side by side, over the select the window retrieves.
#pragma once

#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace tableservice {

struct GridColumn {
    GridColumn(std::string n, std::string t, std::string db, std::string cap, int w = 300, bool upd = false,
               bool k = false, std::string fmt = {})
        : name(std::move(n)), type(std::move(t)), dbname(std::move(db)), caption(std::move(cap)), width(w),
          update(upd), key(k), format(std::move(fmt)) {}

    std::string name;     // the column's name in the grid (what the windows read)
    std::string type;     // "char(20)", "decimal(2)", "long", "datetime"
    std::string dbname;   // "table.column" for updatable columns, else the select's column name
    std::string caption;  // header text
    int width = 300;
    bool update = false;
    bool key = false;
    std::string format;   // display format, "" for none
};

// A read-only money column of a list: two decimals, grouped thousands; `name` is also its select column.
inline GridColumn moneyColumn(const char* name, const char* caption, int width = 320) {
    return GridColumn(name, "decimal(2)", name, caption, width, false, false, "#,##0.00");
}

// retrieve: the select (its columns in the order of `columns`); arguments: the retrieval arguments as
// (("name", string), ...) or ""; updateTable: the table the grid updates, "" for a list that never does.
// A grid that updates a table takes typing only in its columns marked `update` (the others are protected).
// A list that never updates is read or picked from and takes no typing (its columns are no tab stops),
// unless it is an `entry`: the rows of a document the user types and its window writes itself.
enum class GridUse { List, Entry };
std::string gridDefinition(const std::vector<GridColumn>& columns, std::string_view retrieve,
                           std::string_view arguments = {}, std::string_view updateTable = {},
                           GridUse use = GridUse::List);

// A report over `columns`: the grid of gridDefinition with, above the column captions, one line of heading
// texts (`headings`: name and text, e.g. {"t_开始时间", ""}, set by the window before printing), and a
// summary line "合计" with the exact sum of each of `totals` (computed columns named c_<column>).
struct ReportHeading {
    std::string name;
    std::string text;
    int width = 700;
};
std::string reportDefinition(const std::vector<GridColumn>& columns, std::string_view retrieve,
                             std::string_view arguments, const std::vector<std::string>& totals,
                             const std::vector<ReportHeading>& headings = {});

// Registers the definition under `name` once (a later call keeps the first text).
void ensureDefinition(std::string_view name, const std::string& text);

}  // namespace tableservice
