// The data-grid engine: one definition, three row buffers (primary, filter, delete) with row and item status,
// retrieve and update through a transaction, Find/Filter/Sort in the expression language, Describe/Modify,
// drop-down children, shared data, row copies, full state and SaveAs.
//
// `Engine` holds everything; `DataWindow` (the control the presentation shows, runtime/dw/controls.h, an object
// of the object model), `DataStore` (non-visual) and `DataWindowChild` (a drop-down's list) are that engine
// under the names the scripts use. Rows and columns are
// 1-based as in the scripts; column arguments take a name (case-insensitive) or a number.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/cell.h"
#include "runtime/dw/expression.h"
#include "runtime/dw/row_store.h"
#include "runtime/dw/syntax.h"
#include "runtime/sys/value.h"

namespace rt::sql {
class Transaction;
}

namespace rt::dw {

enum class SaveAsType { Text, CSV, Excel, HTMLTable };
// SetRowFocusIndicator: how the current row is marked.
enum class FocusIndicator { Off, FocusRect, Hand };

// A column given by name or by number.
struct Col {
    Col(int n) : number(n) {}                       // NOLINT
    Col(long n) : number(static_cast<int>(n)) {}    // NOLINT
    Col(const char* s) : name(s) {}                 // NOLINT
    Col(std::string_view s) : name(s) {}            // NOLINT
    Col(const std::string& s) : name(s) {}          // NOLINT
    int number = 0;
    std::string_view name;
};

struct PageSetup;

// Hooks for the events the engine raises; a descendant may override the virtual event functions instead.
struct EngineEvents {
    std::function<long()> retrieveStart;                 // 1: don't retrieve, 2: keep the rows and append
    std::function<long(long row)> retrieveRow;           // 1: stop retrieving
    std::function<void(long rows)> retrieveEnd;
    std::function<long()> updateStart;                   // 1: don't update
    std::function<void(long inserted, long updated, long deleted)> updateEnd;
    // (code, text, sql, buffer, row); 1 suppresses the default message
    std::function<long(long, const std::string&, const std::string&, Buffer, long)> dbError;
    // (row, column name, text) before the value is stored: 0 accept, 1 reject (focus stays), 2 reject and
    // let the focus go
    std::function<long(long, const std::string&, const std::string&)> itemChanged;
    // (row, column name, text) when the text fails validation: 0 reject with message, 1 reject without
    // message, 2 accept, 3 reject and let the focus go
    std::function<long(long, const std::string&, const std::string&)> itemError;
    std::function<long(long current, long next)> rowFocusChanging;  // 1 refuses the move
    std::function<void(long row)> rowFocusChanged;
    std::function<void(long row, const std::string& column)> itemFocusChanged;
    // A report laid out for one paper lays itself out for the paper in force: asked before the grid is
    // paged for paper (a print, a page count on paper) and after a print settings window wrote its settings.
    std::function<void()> layOutForPaper;
    // A report that fits itself to the paper prints at a scale of its own: the scale the user chose, which
    // the print settings show and set, is kept apart from it.
    std::function<long()> chosenPrintScale;
    std::function<void(long scale)> choosePrintScale;
    // The scale such a report would print at on a sheet (its paper, orientation and margins) with the
    // user's scale `sheet.scale`: what the print settings check the sheet's room at before they write.
    std::function<long(const PageSetup& sheet)> printScaleOn;
};

// Default messages (database errors, validation failures) go through this hook; by default, and after it
// is set to none, they are shown in a message box. Each is also recorded (Engine::lastMessage()).
using MessageHook = std::function<void(const std::string& title, const std::string& text)>;
void setMessageHook(MessageHook hook);
// SaveAs() without arguments asks for a file and a format through this hook; false when cancelled.
using SaveAsHook = std::function<bool(std::string& path, SaveAsType& type, bool& heading)>;
void setSaveAsHook(SaveAsHook hook);
bool hasSaveAsHook();

class DataWindowChild;
class Engine;

// Told after every Update() that wrote rows, before its unit commits (the scenario runner then compares
// what the saving window's grids show with what was stored). One observer; none by default.
void setUpdateObserver(std::function<void(Engine&)> observer);

// One attribute of the object-model path dw.Object.<path> ("DataWindow.Print.Copies", "t_1.Text",
// "#2.Visible"): reading it is Describe, writing it is Modify with the value quoted, so both reach exactly
// the attributes the two functions do.
//     dw.ObjectProperty("DataWindow.Print.Preview") = true;      // "yes"
//     std::string z = dw.ObjectProperty("DataWindow.Zoom");
class ObjectAttribute {
public:
    ObjectAttribute(Engine& e, std::string path) : e_(e), path_(std::move(path)) {}
    std::string get() const;  // Describe's answer: "!" when missing, "?" when unset
    operator std::string() const { return get(); }  // NOLINT: reads like the property it stands for
    // "" or Modify's error text. Booleans are written yes/no, numbers, decimals and dates as their text,
    // null as an empty text.
    std::string set(const Value& v);
    ObjectAttribute& operator=(const Value& v) {
        set(v);
        return *this;
    }
    const std::string& path() const { return path_; }

private:
    Engine& e_;
    std::string path_;
};

class Engine {
public:
    Engine();
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- definition ----
    // DataObject = "d_x": the definition registered under that name; "" empties the engine. 1 or -1.
    int SetDataObject(std::string_view name);
    const std::string& DataObject() const { return dataObject_; }
    // Create(syntax): a definition from source text; -1 with the error text in *error.
    int Create(std::string_view syntax, std::string* error = nullptr);
    const Definition& definition() const { return def_; }
    bool hasDefinition() const { return hasDef_; }
    int columnCount() const { return static_cast<int>(def_.columns.size()); }
    int columnNumber(Col c) const;  // 0 when none

    // ---- transaction, retrieve, update ----
    int SetTransObject(sql::Transaction* trans);
    sql::Transaction* GetTransObject() const { return trans_; }
    long Retrieve(const std::vector<Value>& args = {});
    int Update(bool accept = true, bool resetFlag = true);
    int ResetUpdate();
    int Reset();
    std::string GetSQLSelect() const;
    int SetSQLSelect(std::string_view select);
    // The arguments of the last Retrieve that succeeded; nullptr when the rows did not come from one
    // since the definition was set.
    const std::vector<Value>* retrievedWith() const { return retrieved_ ? &retrievedWith_ : nullptr; }

    // ---- rows and items ----
    long InsertRow(long before);
    int DeleteRow(long row);
    int RowsDiscard(long start, long end, Buffer buffer);
    long RowCount() const;
    long FilteredCount() const;
    long ModifiedCount() const;
    long DeletedCount() const;

    int SetItem(long row, Col col, const Value& v);
    Value GetItem(long row, Col col, Buffer buffer = Buffer::Primary, bool original = false) const;
    std::string GetItemString(long row, Col col, Buffer buffer = Buffer::Primary, bool original = false) const;
    double GetItemNumber(long row, Col col, Buffer buffer = Buffer::Primary, bool original = false) const;
    Decimal GetItemDecimal(long row, Col col, Buffer buffer = Buffer::Primary, bool original = false) const;
    Date GetItemDate(long row, Col col, Buffer buffer = Buffer::Primary, bool original = false) const;
    DateTime GetItemDateTime(long row, Col col, Buffer buffer = Buffer::Primary, bool original = false) const;
    Time GetItemTime(long row, Col col, Buffer buffer = Buffer::Primary, bool original = false) const;
    // col 0: the row's status
    RowStatus GetItemStatus(long row, Col col, Buffer buffer = Buffer::Primary) const;
    int SetItemStatus(long row, Col col, Buffer buffer, RowStatus status);

    // The edit text of the current cell, and taking it into the row with validation.
    std::string GetText() const;
    int SetText(std::string_view text);
    int AcceptText();
    // SelectText(start, length) of the edit text, in code-page-936 bytes from 1; the presentation shows it.
    // Every SetText clears it.
    int SelectText(long start, long length);
    std::pair<long, long> SelectedTextRange() const { return {selStart_, selLength_}; }

    // ---- current row and column, selection ----
    int SetRow(long row);
    long GetRow() const { return currentRow_; }
    int ScrollToRow(long row);
    // Scroll the view a page or a row (the preview a page) and make the first row shown current: that row,
    // 0 with no rows, -1 when the current row may not move. Without a presentation the rows are one page.
    long ScrollNextPage();
    long ScrollPriorPage();
    long ScrollNextRow();
    long ScrollPriorRow();
    int SetRowFocusIndicator(FocusIndicator f) {
        focusIndicator_ = f;
        return 1;
    }
    FocusIndicator rowFocusIndicator() const { return focusIndicator_; }
    int SetColumn(Col col);
    int GetColumn() const { return currentColumn_; }
    std::string GetColumnName() const;
    int SelectRow(long row, bool select);
    bool IsSelected(long row) const;
    long GetSelectedRow(long after) const;

    // ---- find, filter, sort, groups ----
    int SetFilter(std::string_view expr);
    int Filter();
    int SetSort(std::string_view criteria);
    int Sort();
    // 0 when no row matches, negative for a bad expression; backwards when start > end.
    long Find(std::string_view expr, long start, long end);
    int GroupCalc();
    // First and last row of the group of `level` holding `row` (the whole set without such a group).
    std::pair<long, long> groupRows(int level, long row) const;

    // ---- children, shared data, copies, state ----
    // The drop-down DataWindow of a dddw column: 1 with the child, -1 for any other column.
    int GetChild(std::string_view column, DataWindowChild*& child);
    // Code-table entry `index` (1-based) of a column: "display<TAB>data", "" when none.
    std::string GetValue(Col col, int index) const;
    // The display text of a code-table or drop-down column's value (LookUpDisplay).
    std::string lookupDisplay(int col, const Value& v) const;
    int ShareData(Engine& secondary);
    int ShareDataOff();
    int RowsCopy(long start, long end, Buffer source, Engine& target, long before, Buffer targetBuffer);
    int RowsMove(long start, long end, Buffer source, Engine& target, long before, Buffer targetBuffer);
    std::string GetFullState() const;
    long SetFullState(std::string_view blob);

    // ---- properties ----
    std::string Describe(std::string_view paths);
    std::string Modify(std::string_view statements);
    // evaluate('expr', row)
    std::string evaluate(std::string_view expr, long row);
    // dw.Object.<path> (see ObjectAttribute)
    ObjectAttribute ObjectProperty(std::string_view path) { return ObjectAttribute(*this, std::string(path)); }

    // ---- export ----
    int SaveAs(const std::string& path, SaveAsType type, bool heading = true);
    // Asks for a file and a format through the SaveAs hook (a DataWindow falls back to the UI driver's
    // save dialog); -1 when cancelled.
    virtual int SaveAs();
    std::string exportText(SaveAsType type, bool heading) const;  // Text, CSV, HTMLTable
    // The detail columns and computed fields a person sees in the grid, left to right: not hidden and with
    // a width. Columns the select reads but no object shows are not among them.
    std::vector<std::string> shownDetailObjects();
    // An .xls of these detail objects, one row per row that passes the filter: a column by its display
    // value (a code table's or drop-down's text), a computed field by its expression; headed by `headings`
    // unless that is empty. 1, or -1 when the file cannot be written.
    int saveObjectsAsExcel(const std::string& path, const std::vector<std::string>& objects,
                           const std::vector<std::string>& headings);
    // The cells of these detail objects for each row that passes the filter, as an export writes them: a
    // column's value (a code table's or drop-down's display text; with `columnsAsText` every column value as
    // its text, a null as ""), a computed field's by its expression.
    void exportRows(const std::vector<std::string>& objects, bool columnsAsText,
                    const std::function<void(std::vector<Value>&)>& row);
    // The list as a person sees it, as an .xls: the shown objects under their headings (the texts of the
    // "<object>_t" heading objects; none, an empty cell).
    int saveShownAsExcel(const std::string& path);
    // The list as a person sees it in any format: an .xls as above; text, CSV or an HTML table with the same
    // headings and cells, each value one cell (line breaks and tabs in it as blanks) and no text a
    // spreadsheet would run as a formula. The save-as of every list.
    int saveShownAs(const std::string& path, SaveAsType type);
    std::vector<std::string> shownHeadings(const std::vector<std::string>& objects) const;
    // Why the last SaveAs / save... failed, in the user's words ("" after one that wrote its file): every
    // export writes its file whole beside the target (owner-only, 0600) and renames it into place, after
    // rt::writeTargetRefusal accepted the target.
    const std::string& saveError() const { return saveError_; }
    // The heading row names the columns by their database names (the default), or by the texts of their
    // headings (the text objects named "<column>_t"), as a report laid out for people shows them.
    void setHeadingsFromHeaderTexts(bool on) { headingTexts_ = on; }

    // ---- events ----
    EngineEvents events;
    virtual long onRetrieveStart();
    virtual long onRetrieveRow(long row);
    virtual void onRetrieveEnd(long rows);
    virtual long onUpdateStart();
    virtual void onUpdateEnd(long inserted, long updated, long deleted);
    virtual long onDbError(long code, const std::string& text, const std::string& sql, Buffer buffer, long row);
    virtual long onItemChanged(long row, const std::string& column, const std::string& text);
    virtual long onItemError(long row, const std::string& column, const std::string& text);
    virtual long onRowFocusChanging(long current, long next);
    virtual void onRowFocusChanged(long row);
    // The rows shown were scrolled vertically (ScrollNextPage and the like, the scroll bar, the wheel, a
    // preview page turned); `position` is the vertical scroll position afterwards.
    virtual void onScrollVertical(long position);

    // The last default message (database error or validation), whether or not a hook showed it.
    const std::string& lastMessage() const { return lastMessage_; }
    // The last database error the engine met: code, text and statement.
    long lastDbCode() const { return lastDbCode_; }
    const std::string& lastDbText() const { return lastDbText_; }
    const std::string& lastSql() const { return lastSql_; }
    bool readOnly() const;

    // Raw buffers (for the presentation layer and tests).
    const RowStore& rows() const { return *store_; }
    // Changes whenever what a presentation of the grid shows may have changed: its rows and values, its
    // definition and attributes, the current row and column, the selection, the edit text and the lists of
    // its drop-down columns. A screen repaints the grid when it changes, and only then.
    std::uint64_t presentationStamp() const;
    // Memory held by the rows (cells, row records and text bytes), for accounting.
    size_t rowMemoryBytes() const;

protected:
    void defaultMessage(const std::string& title, const std::string& text);

private:
    friend class EvalContext;
    friend class ModifyRunner;
    struct SortKey {
        int column = 0;                                  // a plain column
        std::shared_ptr<const Expression> expr;          // else an expression
        bool descending = false;
    };

    void adoptDefinition(Definition def);
    // An empty row store with this definition's columns.
    std::shared_ptr<RowStore> emptyStore() const;
    Row newRow();
    Row* rowAt(long row, Buffer b);
    const Row* rowAt(long row, Buffer b) const;
    Value convertForColumn(int col, const Value& v) const;
    void markChanged(Row& r, int col);
    // The row's values as they stand before its first change.
    void keepOriginal(Row& r);
    void clampCurrent();
    std::shared_ptr<const Expression> compile(std::string_view text, std::string* error) const;
    std::shared_ptr<const Expression> computeExpression(std::string_view name) const;
    bool applyFilter(std::string* error);
    bool parseSort(std::string_view criteria, std::vector<SortKey>& keys) const;
    void sortRows(std::vector<Row>& rows, const std::vector<SortKey>& keys) const;
    int copyRows(long start, long end, Buffer source, Engine& target, long before, Buffer targetBuffer, bool move);
    bool reportDbError(long code, const std::string& text, const std::string& sql, Buffer buffer, long row);
    std::string describeOne(std::string_view path);
    std::string describeObjectAttr(const Section& obj, std::string_view attr) const;
    std::string describeDataWindow(std::string_view prop);
    std::string describeColumn(int col, std::string_view attr) const;
    void unshare();
    void destroyColumn(int col);

    Definition def_;
    bool hasDef_ = false;
    bool headingTexts_ = false;
    std::string saveError_;
    std::string headingOf(int column) const;  // the heading row's text of a column (1-based)
    std::string dataObject_;
    sql::Transaction* trans_ = nullptr;
    std::shared_ptr<RowStore> store_;
    Engine* sharePrimary_ = nullptr;
    std::vector<Engine*> shareSecondaries_;
    std::string filter_, sort_;
    long currentRow_ = 0;
    int currentColumn_ = 0;
    std::string editText_;
    bool editPending_ = false;
    long selStart_ = 0, selLength_ = 0;
    std::map<std::string, std::unique_ptr<DataWindowChild>> children_;
    mutable std::map<std::string, std::shared_ptr<const Expression>> computeCache_;
    std::string lastMessage_;
    std::vector<Value> retrievedWith_;
    bool retrieved_ = false;
    long lastDbCode_ = 0;
    std::string lastDbText_, lastSql_;
    std::uint64_t schemaVersion_ = 1;
    std::uint64_t selectionVersion_ = 0;  // SelectRow marks rows without changing the store
    const std::uint64_t aggregateSource_ = ExprContext::newIdentity();  // see EvalContext
    FocusIndicator focusIndicator_ = FocusIndicator::Off;
    long scrollBy(int pages, int rows);
};

// A grid without a window (its events go through `events` or a subclass).
class DataStore : public Engine {
public:
    DataStore() = default;
    explicit DataStore(std::string_view dataObject) { SetDataObject(dataObject); }
};

// The list of a drop-down column (GetChild).
class DataWindowChild : public Engine {};

}  // namespace rt::dw
