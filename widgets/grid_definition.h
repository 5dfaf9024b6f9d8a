// Grid definitions written from a list of columns: one header text and one detail column per column, side
// by side (or the cells a GridLayout names, in its order), over the select the window retrieves. It holds
// nothing of a deliverable, so every library from here up builds its lists with it.
#pragma once

#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace widgets {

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
    int tab = -1;         // its tab sequence, -1 for the grid's own (see gridDefinition)
    std::string edit;     // its edit style as the definition writes it (dddw.name=... ), "" for a plain edit
    // A name (of goods, a gift, a member, a table) that may be longer than the width set: the column widens
    // on the screen to its widest text within the room the grid leaves (width.autosize).
    bool fitsTexts = false;

    GridColumn withTab(int t) const { GridColumn c = *this; c.tab = t; return c; }
    GridColumn fittingTexts() const { GridColumn c = *this; c.fitsTexts = true; return c; }
    GridColumn withEdit(std::string e) const { GridColumn c = *this; c.edit = std::move(e); return c; }
};

// A read-only money column of a list: two decimals, grouped thousands; `name` is also its select column.
inline GridColumn moneyColumn(const char* name, const char* caption, int width = 320) {
    return GridColumn(name, "decimal(2)", name, caption, width, false, false, "#,##0.00");
}

// retrieve: the select (its columns in the order of `columns`); arguments: the retrieval arguments as
// (("name", string), ...) or ""; updateTable: the table the grid updates, "" for a list that never does.
// A grid that updates a table takes typing only in its columns marked `update` (the others are protected).
// A column's tab sequence is its `tab` when set, else in a typed grid its place in the table × 10, and
// otherwise the look's `untabbed`.
// A list that never updates is read or picked from and takes no typing (its columns are no tab stops),
// unless it is an `entry`: the rows of a document the user types and its window writes itself.
enum class GridUse { List, Entry };

// How a grid looks. The house look raises its captions and widens a column to its caption and its widest
// value; the member-card windows' lists keep flat captions in black, rows of 76 and the widths they give, and
// mark their columns outside the tab order with 32766; their code tables change a key in its row.
struct GridLook {
    int headerHeight = 76;
    int detailHeight = 80;
    int captionY = 4;
    int captionBorder = 6;
    long captionColor = 33554432;
    int cellHeight = 68;
    bool widen = true;               // no column narrower than its caption and its widest value
    bool whereClauseEveryColumn = false;  // every column's updatewhereclause=yes (the update's where is the key's)
    int untabbed = 0;                // the tab sequence of a column outside the tab order
    bool keyInPlace = false;         // a changed key is updated in its row (not deleted and inserted again)
};
inline constexpr GridLook kHouseLook{};
inline constexpr GridLook kCardListLook{80, 76, 8, 0, 0, 64, false, true, 32766, true};
// The card windows' drop-down lists: their list look without a header (a grid with no header has no captions).
inline constexpr GridLook kCardChoiceLook{0, 76, 8, 0, 0, 64, false, true, 32766, true};

// An object of the summary line under a column, at the captions' y and in their colour: the exact sum of the
// column (in its format) or, given `text`, that label.
struct GridTotal {
    std::string under;  // the column it stands under
    std::string name;
    std::string text;   // "" for the sum of `under`
};

// What a grid shows of its columns when it is not each column in its order: the cells left to right by column
// name (a column left out is in the rows and shows nothing), and the summary line.
struct GridLayout {
    std::vector<std::string> cells;  // empty: every column
    std::vector<GridTotal> summary;  // empty: no summary line
};

std::string gridDefinition(const std::vector<GridColumn>& columns, std::string_view retrieve,
                           std::string_view arguments = {}, std::string_view updateTable = {},
                           GridUse use = GridUse::List, const GridLook& look = kHouseLook,
                           const GridLayout& layout = {});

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

}  // namespace widgets
