// Rows, items, status, edit text, current row and column, selection, find/filter/sort and groups.
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <numeric>

#include "runtime/core/system.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_paging.h"
#include "runtime/dw/eval_context.h"
#include "runtime/dw/grid_actions.h"
#include "runtime/dw/library.h"
#include "runtime/sql/commit_hooks.h"

namespace rt::dw {

namespace {
// The engine's own messages (a validation failure, a database error nobody answered) reach the user by
// default: a list that could not be read must not look like a list without rows.
void showMessage(const std::string& title, const std::string& text) {
    rt::messageBox(title, text, rt::Icon::Exclamation, rt::Buttons::OK);
}
// The hook is a static inside the function, so it is built on first use and does not depend on the
// order in which static objects of different files are initialised. The reference lets
// setMessageHook replace it in place.
MessageHook& messageHook() {
    static MessageHook h = showMessage;
    return h;
}
}  // namespace

SaveAsHook& saveAsHookRef();

// An empty hook is turned back into showMessage, so clearing the hook brings the message box back
// instead of silencing the engine.
void setMessageHook(MessageHook hook) { messageHook() = hook ? std::move(hook) : MessageHook(showMessage); }

// The store starts without columns but is not null, so the row functions can use store_ before a
// definition is set.
Engine::Engine() : store_(std::make_shared<RowStore>()) {}

Engine::~Engine() {
    sql::forgetCommitted(this);  // its rows are gone: nothing to mark saved
    // Nor is there anything to page: an engine made later at this address must not find this one's pages.
    attachPaging(this, nullptr);
    // Sharing links are plain pointers in both directions, so both ends are cut here: this engine
    // leaves its primary's list, and its own secondaries forget it. Otherwise applyFilter could
    // later call clampCurrent on a destroyed engine.
    if (sharePrimary_) {
        auto& v = sharePrimary_->shareSecondaries_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    for (Engine* s : shareSecondaries_) {
        s->sharePrimary_ = nullptr;
    }
}

void Engine::defaultMessage(const std::string& title, const std::string& text) {
    // The text is recorded before the hook runs, so a hook that reads lastMessage() sees the
    // message it is being given.
    lastMessage_ = text;
    if (messageHook()) messageHook()(title, text);
}

// ---------------------------------------------------------------- definition

void Engine::adoptDefinition(Definition def) {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    // The sharing links are dropped while store_ is still the old store, because the new
    // definition brings a store of its own with other columns.
    unshare();
    // def_ has to be in place before emptyStore() and newRow() are called below, as both take the
    // column kinds from it.
    def_ = std::move(def);
    hasDef_ = true;
    retrieved_ = false;
    ++schemaVersion_;
    store_ = emptyStore();
    filter_.clear();
    sort_.clear();
    if (const Section* t = def_.table()) {
        // The two texts are taken over unchecked and are not applied here; a bad expression shows
        // up when Filter() or Sort() compiles it.
        filter_ = t->get("filter");
        sort_ = t->get("sort");
    }
    currentRow_ = 0;
    currentColumn_ = def_.columns.empty() ? 0 : 1;
    editPending_ = false;
    children_.clear();
    // Entries are keyed by object name, and the same name may stand for another expression in the
    // new definition.
    computeCache_.clear();
    // initial rows the definition carries: data("a", 1, ...)
    for (const Section& s : def_.sections) {
        if (s.kind != "data") continue;
        size_t n = def_.columns.size();
        // Without columns the step of the loop below would be 0 and it would not end.
        if (n == 0) break;
        std::vector<const Node*> vals;
        for (const Node& it : s.attrs)
            if (it.name.empty() && !it.isList) vals.push_back(&it);
        // The values form one flat list in column order, cut into rows of n. With 3 columns and 7
        // values, i takes 0 and 3, giving two rows, and the seventh value is left over.
        for (size_t i = 0; i + n <= vals.size(); i += n) {
            Row r = newRow();
            for (size_t c = 0; c < n; ++c) {
                const Node* v = vals[i + c];
                const int col = static_cast<int>(c + 1);
                // Only a bare null means no value; a quoted "null" is data and is converted like
                // other text.
                if (!v->quoted && iequals(v->value, "null")) store_->set(r, col, Value::null(def_.columns[c].kind()));
                else store_->set(r, col, Value(v->value).as(def_.columns[c].kind()));
            }
            // newRow() marks the row New. NotModified makes it count as a stored row:
            // ModifiedCount() passes over it and DeleteRow() moves it to the delete buffer.
            r.status = RowStatus::NotModified;
            store_->primary.push_back(std::move(r));
        }
    }
    if (!store_->primary.empty()) currentRow_ = 1;
}

int Engine::Create(std::string_view syntax, std::string* error) {
    SyntaxError e;
    // Parsing is finished before the engine is touched, so a syntax error leaves the present
    // definition and its rows as they were.
    auto def = parseDefinition(syntax, &e);
    if (!def) {
        if (error) *error = e.text();
        return -1;
    }
    adoptDefinition(std::move(*def));
    return 1;
}

int Engine::SetDataObject(std::string_view name) {
    if (name.empty()) {
        unshare();
        // The definition is emptied first, so that emptyStore() builds a store without columns.
        def_ = Definition();
        hasDef_ = false;
        retrieved_ = false;
        dataObject_.clear();
        store_ = emptyStore();
        currentRow_ = 0;
        currentColumn_ = 0;
        return 1;
    }
    auto text = findDefinition(name);
    // An unknown name, like a text that does not parse, returns -1 with the earlier definition and
    // DataObject() still in force.
    if (!text) return -1;
    if (Create(*text) != 1) return -1;
    dataObject_ = std::string(name);
    return 1;
}

// A name takes precedence over a number, and "#n" is a number written as text. With 5 columns,
// "#3" gives 3 and "#9" gives 0. The 0 for no such column is what the callers test before they
// index def_.columns.
int Engine::columnNumber(Col c) const {
    if (!c.name.empty()) {
        if (c.name[0] == '#') {
            int n = std::atoi(std::string(c.name.substr(1)).c_str());
            return n >= 1 && n <= columnCount() ? n : 0;
        }
        return def_.columnIndex(c.name);
    }
    return c.number >= 1 && c.number <= columnCount() ? c.number : 0;
}

bool Engine::readOnly() const {
    const Section* dw = def_.datawindow();
    std::string v = dw ? dw->get("readonly") : "";
    return iequals(v, "yes") || iequals(v, "true") || v == "1";
}

// ---------------------------------------------------------------- rows and items

std::shared_ptr<RowStore> Engine::emptyStore() const {
    std::vector<Kind> kinds;
    kinds.reserve(def_.columns.size());
    // The kinds go in definition order, so column number c means the same column in the store and
    // in def_.columns[c - 1].
    for (const ColumnDef& c : def_.columns) kinds.push_back(c.kind());
    return std::make_shared<RowStore>(std::move(kinds));
}

Row Engine::newRow() {
    Row r = store_->newRow();
    for (size_t i = 0; i < def_.columns.size(); ++i) {
        const ColumnDef& c = def_.columns[i];
        const Node* init = c.find("initial");
        Kind k = c.kind();
        // A missing, list-valued or null initial leaves the cell as the store made it.
        if (init && !init->isList && !iequals(init->value, "null")) {
            std::string iv = init->value;
            // The word today is special for the two date kinds alone, and a datetime column gets
            // the time of day as well. In a column of another kind it is converted like ordinary
            // text.
            if (iequals(iv, "today") && (k == Kind::Date || k == Kind::DateTime)) {
                store_->set(r, static_cast<int>(i + 1), k == Kind::Date ? Value(Date::today()) : Value(DateTime::now()));
            } else {
                store_->set(r, static_cast<int>(i + 1), convertForColumn(static_cast<int>(i + 1), Value(iv)));
            }
        }
    }
    // The values above were set directly in the store, without markChanged, so a row holding
    // nothing but initial values stays New and is not counted by ModifiedCount().
    r.status = RowStatus::New;
    return r;
}

// Row numbers start at 1, so 0 and numbers past the end give nullptr. The pointer leads into the
// buffer's vector and must not be kept across an insert, erase, sort or filter.
Row* Engine::rowAt(long row, Buffer b) {
    auto& v = store_->of(b);
    return row >= 1 && row <= static_cast<long>(v.size()) ? &v[row - 1] : nullptr;
}
const Row* Engine::rowAt(long row, Buffer b) const { return const_cast<Engine*>(this)->rowAt(row, b); }

// Brings a value to the column's kind before it is stored. col must already be a valid column
// number; it is not checked here. A null stays null but takes on the column's kind.
Value Engine::convertForColumn(int col, const Value& v) const {
    Kind k = def_.columns[col - 1].kind();
    if (v.isNull()) return Value::null(k);
    if (v.kind() == k) return v;
    if (v.kind() == Kind::String && k != Kind::String) {
        const std::string& s = v.str();
        std::string t = s;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        while (!t.empty() && t.front() == ' ') t.erase(t.begin());
        // Blank text means no value in a column that is not a string: "  " becomes null in a
        // number column, while a string column has returned it unchanged above.
        if (t.empty()) return Value::null(k);
    }
    return v.as(k);
}

// Moves the row's status on and flags the column. New becomes NewModified and NotModified becomes
// DataModified; the two modified states stay. Callers run keepOriginal first, because it goes by
// the status and must see the values before they change.
void Engine::markChanged(Row& r, int col) {
    if (r.status == RowStatus::New) {
        r.status = RowStatus::NewModified;
    } else if (r.status == RowStatus::NotModified) {
        r.status = RowStatus::DataModified;
    }
    RowExtra& e = store_->extra(r);
    const size_t n = static_cast<size_t>(store_->columnCount());
    // The flags are sized on the first change, so a row that was not changed may have fewer flags
    // than columns; readers have to check the size.
    if (e.changed.size() < n) e.changed.resize(n);
    e.changed[col - 1] = true;
}

void Engine::keepOriginal(Row& r) {
    // New rows are left out: they have no stored values that an original could stand for.
    if (r.status == RowStatus::NotModified || r.status == RowStatus::DataModified) store_->keepOriginal(r);
}

long Engine::InsertRow(long before) {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    if (!hasDef_) return -1;
    auto& p = store_->primary;
    // Both 0 and one past the last row append. With 3 rows, 0 and 4 both give row 4, while 2 puts
    // the new row second and moves the old second row to third.
    if (before < 0 || before > static_cast<long>(p.size()) + 1) return -1;
    Row r = newRow();
    long at;
    if (before == 0 || before > static_cast<long>(p.size())) {
        p.push_back(std::move(r));
        at = static_cast<long>(p.size());
    } else {
        p.insert(p.begin() + (before - 1), std::move(r));
        at = before;
        // The current row moves down together with its number, so the same row stays current and
        // no focus event is raised.
        if (currentRow_ >= before) ++currentRow_;
    }
    // The first row of an empty grid becomes current without a rowfocuschanging or rowfocuschanged
    // event.
    if (currentRow_ == 0) currentRow_ = at;
    return at;
}

int Engine::DeleteRow(long row) {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    // Row 0 stands for the current row. In an empty grid that is 0 too, which the range check
    // below refuses.
    if (row == 0) row = currentRow_;
    auto& p = store_->primary;
    if (row < 1 || row > static_cast<long>(p.size())) return -1;
    Row r = std::move(p[row - 1]);
    p.erase(p.begin() + (row - 1));
    // The mark is cleared so that the row is not still selected if it is later taken back from the
    // delete buffer.
    r.selected = false;
    // A row that came from storage is kept in the delete buffer, where DeletedCount() counts it.
    if (r.status == RowStatus::NotModified || r.status == RowStatus::DataModified) store_->deleted.push_back(std::move(r));
    else store_->release(r);  // a new row leaves no trace
    // Pending text belonged to the deleted row. Left pending, it would be accepted into the row
    // that takes over this number.
    if (row == currentRow_) editPending_ = false;
    // With 5 rows: deleting 5 while 5 is current gives 4; deleting 2 while 5 is current also gives
    // 4, through this clamp; deleting 1 while 3 is current gives 2 through the branch below.
    // Deleting the current row 3 leaves 3, now the row that followed.
    if (currentRow_ > static_cast<long>(p.size())) currentRow_ = static_cast<long>(p.size());
    else if (row < currentRow_) --currentRow_;
    return 1;
}

// Drops rows from a buffer outright: unlike DeleteRow, nothing goes to the delete buffer. Both
// ends are included, so 2 to 4 erases the indexes 1, 2 and 3. An invalid range returns -1 with
// nothing removed.
int Engine::RowsDiscard(long start, long end, Buffer buffer) {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    auto& v = store_->of(buffer);
    if (start < 1 || end < start || end > static_cast<long>(v.size())) return -1;
    // The store must release the rows before erase destroys the records it needs for that.
    for (long i = start; i <= end; ++i) store_->release(v[i - 1]);
    v.erase(v.begin() + (start - 1), v.begin() + end);
    clampCurrent();
    return 1;
}

long Engine::RowCount() const { return static_cast<long>(store_->primary.size()); }
long Engine::FilteredCount() const { return static_cast<long>(store_->filter.size()); }
long Engine::DeletedCount() const { return static_cast<long>(store_->deleted.size()); }
long Engine::ModifiedCount() const {
    long n = 0;
    // Filtered rows count as well, since hiding a row does not undo its change. New rows nobody
    // has edited and rows in the delete buffer do not count.
    for (const auto* v : {&store_->primary, &store_->filter})
        for (const Row& r : *v)
            if (r.status == RowStatus::DataModified || r.status == RowStatus::NewModified) ++n;
    return n;
}

// Restores the rule that the current row is 0 exactly when there are no rows. With 4 rows, a
// current row of 7 becomes 4 and one of 0 becomes 1. No focus event is raised.
void Engine::clampCurrent() {
    long n = RowCount();
    if (currentRow_ > n) currentRow_ = n;
    if (currentRow_ < 1 && n > 0) currentRow_ = 1;
    if (n == 0) currentRow_ = 0;
}

// Stores a value directly, without the validation and item events of AcceptText, which calls this
// as its last step. The cell counts as changed even when the new value equals the old one.
int Engine::SetItem(long row, Col col, const Value& v) {
    int c = columnNumber(col);
    Row* r = rowAt(row, Buffer::Primary);
    if (!c || !r || !store_->hasColumn(c)) return -1;
    Value nv = convertForColumn(c, v);
    // This has to come before the store is written, or the value kept as the original would be the
    // new one.
    keepOriginal(*r);
    store_->set(*r, c, nv);
    markChanged(*r, c);
    // The value set now replaces text still being edited in the same cell; otherwise the next
    // AcceptText would write the old text over it.
    if (row == currentRow_ && c == currentColumn_) editPending_ = false;
    return 1;
}

Value Engine::GetItem(long row, Col col, Buffer buffer, bool original) const {
    int c = columnNumber(col);
    const Row* r = rowAt(row, buffer);
    // An absent row or column is not an error here: the caller gets a default Value, and the typed
    // getters below convert that.
    if (!c || !r) return Value();
    return original ? store_->original(*r, c).value() : store_->value(*r, c);
}
std::string Engine::GetItemString(long row, Col col, Buffer b, bool o) const { return GetItem(row, col, b, o).toString(); }
double Engine::GetItemNumber(long row, Col col, Buffer b, bool o) const { return GetItem(row, col, b, o).toDouble(); }
Decimal Engine::GetItemDecimal(long row, Col col, Buffer b, bool o) const { return GetItem(row, col, b, o).toDecimal(); }
Date Engine::GetItemDate(long row, Col col, Buffer b, bool o) const { return GetItem(row, col, b, o).toDate(); }
DateTime Engine::GetItemDateTime(long row, Col col, Buffer b, bool o) const { return GetItem(row, col, b, o).toDateTime(); }
Time Engine::GetItemTime(long row, Col col, Buffer b, bool o) const { return GetItem(row, col, b, o).toTime(); }

// Column 0 asks for the row's own status, which may be one of four. A column answers only
// DataModified or NotModified, by its change flag. A row that does not exist reads as NotModified.
RowStatus Engine::GetItemStatus(long row, Col col, Buffer buffer) const {
    const Row* r = rowAt(row, buffer);
    if (!r) return RowStatus::NotModified;
    int c = columnNumber(col);
    if (c == 0) return r->status;
    return store_->changed(*r, c) ? RowStatus::DataModified : RowStatus::NotModified;
}

int Engine::SetItemStatus(long row, Col col, Buffer buffer, RowStatus status) {
    Row* r = rowAt(row, buffer);
    if (!r) return -1;
    int c = columnNumber(col);
    bool isNew = r->status == RowStatus::New || r->status == RowStatus::NewModified;
    // Only a literal 0 addresses the row. A misspelt name also resolves to 0 and is refused here,
    // so it cannot change the status of the whole row.
    if (c == 0 && !(col.number == 0 && col.name.empty()) ) return -1;
    if (c == 0) {
        switch (status) {
            case RowStatus::NotModified:
                r->status = RowStatus::NotModified;
                // The change flags go together with the status, so no column of an unmodified row
                // still reads as changed.
                store_->dropExtra(*r);
                break;
            case RowStatus::DataModified:
                // A row that is already DataModified is left alone and keeps its own column flags.
                if (!isNew && r->status == RowStatus::NotModified) {
                    // every column counts as changed, so an update writes the whole row
                    keepOriginal(*r);
                    r->status = RowStatus::DataModified;
                    store_->extra(*r).changed.assign(static_cast<size_t>(store_->columnCount()), true);
                } else if (isNew) {
                    // A new row is not in storage yet, so its modified state is NewModified.
                    r->status = RowStatus::NewModified;
                }
                break;
            case RowStatus::New:
                r->status = RowStatus::New;
                store_->dropExtra(*r);
                break;
            case RowStatus::NewModified:
                r->status = RowStatus::NewModified;
                break;
        }
        return 1;
    }
    if (status == RowStatus::DataModified) {
        // The original is kept before markChanged moves the status on, in the same order as in
        // SetItem.
        if (!isNew) keepOriginal(*r);
        markChanged(*r, c);
    } else if (status == RowStatus::NotModified) {
        bool any = false;
        if (r->hasExtra) {
            RowExtra& e = store_->extra(*r);
            // The flags may be shorter than the column count; a column past their end already
            // counts as unchanged.
            if (c <= static_cast<int>(e.changed.size())) e.changed[c - 1] = false;
            any = std::find(e.changed.begin(), e.changed.end(), true) != e.changed.end();
        }
        // The row returns to NotModified when its last changed column is cleared. With columns 2
        // and 5 changed, clearing 2 leaves the row DataModified and clearing 5 as well releases
        // it. A NewModified row keeps its status.
        if (!any && r->status == RowStatus::DataModified) r->status = RowStatus::NotModified;
    } else {
        // New and NewModified describe a whole row and cannot be given to a single column.
        return -1;
    }
    return 1;
}

// ---------------------------------------------------------------- edit text

std::string Engine::GetText() const {
    // Text not yet accepted comes before the stored value, so a caller sees what the user sees in
    // the editor.
    if (editPending_) return editText_;
    if (currentRow_ < 1 || currentColumn_ < 1) return {};
    return GetItemString(currentRow_, currentColumn_);
}

int Engine::SetText(std::string_view text) {
    if (currentRow_ < 1 || currentColumn_ < 1 || currentRow_ > RowCount()) return -1;
    // The text is only held here. It is neither checked nor stored until AcceptText, which SetRow
    // and SetColumn call before they leave the cell.
    editText_ = std::string(text);
    editPending_ = true;
    selStart_ = selLength_ = 0;
    return 1;
}

int Engine::SelectText(long start, long length) {
    // Only the signs are checked; the range is not compared with the length of the text.
    if (start < 1 || length < 0) return -1;
    selStart_ = start;
    selLength_ = length;
    return 1;
}

// Takes the pending text through four steps: read it as the column's type, test the validation
// rule, ask onItemError about a refusal, and ask onItemChanged before storing. 1 lets the caller
// leave the cell, and -1 makes SetRow and SetColumn stay.
int Engine::AcceptText() {
    if (!editPending_) return 1;
    // Position and text are copied because the event handlers below may move the current cell or
    // set another text; the value still goes to the cell it was typed in.
    long row = currentRow_;
    int col = currentColumn_;
    // The cell may have gone since the text was typed. The text is then dropped with 1, so it does
    // not block the next move.
    if (row < 1 || row > RowCount() || col < 1 || col > columnCount()) {
        editPending_ = false;
        return 1;
    }
    const std::string text = editText_;
    const ColumnDef& cd = def_.columns[col - 1];
    const std::string colName = cd.name();
    Kind k = cd.kind();
    // the text must read as the column's type
    bool ok = true;
    Value v;
    std::string placesRefused;
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(trimmed.begin());
    if (k == Kind::String) {
        // A string column takes the text as typed, with its spaces; the trimmed copy serves the
        // other kinds.
        v = Value(text);
    } else if (trimmed.empty()) {
        // Emptying a cell that is not a string means null. The validation rule still gets to see
        // that null.
        v = Value::null(k);
    } else {
        switch (k) {
            case Kind::Long:
            case Kind::Number:
            case Kind::Decimal: {
                // Commas are dropped as thousands separators, so "1,234" is parsed as "1234".
                std::string digits;
                for (char ch : trimmed)
                    if (ch != ',') digits += ch;
                auto d = Decimal::parse(digits);
                ok = d.has_value();
                // A long column holds 32 bits: a larger number is an error, never a different value.
                if (ok && k == Kind::Long)
                    ok = !(*d > Decimal(2147483647LL)) && !(*d < Decimal(-2147483648LL));
                // Nor is a fraction in a whole-number column, or a place past a decimal column's: the figure
                // typed is refused, never read as another ("0.5" as 0, "0.055" as 0.06).
                if (ok) placesRefused = figurePlacesRefusal(*this, colName, digits);
                ok = ok && placesRefused.empty();
                if (ok) v = Value(*d).as(k);
                break;
            }
            case Kind::Date: {
                auto d = Date::parse(trimmed);
                ok = d.has_value();
                if (ok) v = Value(*d);
                break;
            }
            case Kind::DateTime: {
                auto d = DateTime::parse(trimmed);
                ok = d.has_value();
                if (ok) v = Value(*d);
                break;
            }
            case Kind::Time: {
                auto d = Time::parse(trimmed);
                ok = d.has_value();
                if (ok) v = Value(*d);
                break;
            }
            default: v = Value(text).as(k); break;
        }
    }
    // the column's validation rule, evaluated with the new value in place
    std::string rule, ruleMsg;
    // A rule on the column's object goes before one in the column's definition. The message is
    // taken from the same place as the rule, so the two belong together.
    if (const Section* obj = def_.object(colName)) {
        rule = obj->get("validation");
        ruleMsg = obj->get("validationmsg");
    }
    if (rule.empty()) {
        rule = cd.get("validation");
        ruleMsg = cd.get("validationmsg");
    }
    if (ok && !rule.empty()) {
        std::string err;
        auto expr = compile(rule, &err);
        if (expr) {
            Row& r = store_->primary[row - 1];
            const Value saved = store_->value(r, col);  // owns its bytes: the store changes meanwhile
            // The rule reads its column through the row, so the new value is put there for the
            // test. It is set directly in the store, which leaves the row's status and change
            // flags alone.
            store_->set(r, col, v);
            EvalContext ctx(*this, store_->primary, row);
            ok = expr->test(ctx, row, &err);
            // The old value is restored before an event is raised, so a handler that calls GetItem
            // still finds the value from before the edit.
            store_->set(r, col, saved);
        }
    }
    if (!ok) {
        long rc = onItemError(row, colName, text);
        if (rc == 2) {
            // Answer 2 accepts the text in spite of the error. When reading it failed, v is still
            // null and the text is converted as far as it goes. When only the rule refused it, v
            // already holds the value that was read.
            if (v.isNull() && !trimmed.empty() && k != Kind::String) v = Value(text).as(k);
        } else {
            if (rc == 0) {
                // The window set no text of its own: the program's words, naming the value and the column.
                if (!ruleMsg.empty()) defaultMessage("提示", ruleMsg);
                else if (!placesRefused.empty()) defaultMessage("输入超出范围", placesRefused);
                else defaultMessage("提示", "输入的值“" + text + "”在“" + colName + "”列中无效，请重新输入!");
            }
            // Answer 3 puts the stored value back into the editor. This call still returns -1, but
            // the next SetRow or SetColumn finds nothing pending and can go on. The other refusals
            // leave the text pending for correction.
            if (rc == 3) {
                editPending_ = false;
                editText_ = GetItemString(row, col);
            }
            return -1;
        }
    }
    // Text accepted through onItemError passes this question too. The row still holds the old
    // value while the handler runs.
    long ic = onItemChanged(row, colName, text);
    if (ic == 1) return -1;
    // The row keeps its old value and the typed text is no longer pending, so the caller may move
    // on.
    if (ic == 2) {
        editPending_ = false;
        return 1;
    }
    SetItem(row, col, v);
    // SetItem clears the flag only when the cell is still the current one, which a handler may
    // have changed.
    editPending_ = false;
    return 1;
}

// ---------------------------------------------------------------- current row, column, selection

int Engine::SetRow(long row) {
    if (row < 1 || row > RowCount()) return -1;
    // Staying on the same row raises no event and leaves pending text pending.
    if (row == currentRow_) return 1;
    // The text is accepted while the old row is still current, so it lands there, and a refused
    // text stops the move before a focus event is raised.
    if (editPending_ && AcceptText() != 1) return -1;
    if (onRowFocusChanging(currentRow_, row) == 1) return -1;
    // The number is changed before onRowFocusChanged, so a handler that calls GetRow() gets the
    // new row.
    currentRow_ = row;
    editPending_ = false;
    onRowFocusChanged(row);
    return 1;
}

int Engine::ScrollToRow(long row) {
    long n = RowCount();
    if (n == 0) return -1;
    if (row < 1) row = 1;
    if (row > n) row = n;
    // The view follows only after the row was accepted. SetRow also answers 1 for the row that is
    // already current, so this brings a current row that was scrolled out of sight back into view.
    const int rc = SetRow(row);
    if (rc == 1)
        if (PagingSource* p = pagingOf(this)) p->showRow(row);
    return rc;
}

long Engine::scrollBy(int pages, int rows) {
    const long n = RowCount();
    if (n == 0) return 0;
    long target = 0;
    // The presentation scrolls its own view and answers with the first row it then shows.
    if (PagingSource* p = pagingOf(this)) target = p->scroll(pages, rows);
    const bool presented = target != PagingSource::kNoScroll;
    if (target == PagingSource::kNoScroll || target == 0) {
        // no presentation: every row is on the one page
        const long cur = std::max(1L, currentRow_);
        // With 10 rows and row 4 current, next page gives 10, prior page 1, next row 5 and prior
        // row 3. Next row on row 10 stays at 10.
        target = pages > 0 ? n : pages < 0 ? 1 : std::clamp(cur + rows, 1L, n);
    }
    long rc = target;
    // A refused move gives -1 although the view may already have scrolled.
    if (target >= 1 && target <= n) rc = SetRow(target) == 1 ? target : -1;
    // The position is read back after the move, so the event reports where the view ended up,
    // whether or not the current row followed.
    if (presented) onScrollVertical(std::atol(Describe("datawindow.verticalscrollposition").c_str()));
    return rc;
}

long Engine::ScrollNextPage() { return scrollBy(1, 0); }
long Engine::ScrollPriorPage() { return scrollBy(-1, 0); }
long Engine::ScrollNextRow() { return scrollBy(0, 1); }
long Engine::ScrollPriorRow() { return scrollBy(0, -1); }

int Engine::SetColumn(Col col) {
    int c = columnNumber(col);
    if (!c) return -1;
    if (c == currentColumn_) return 1;
    // As in SetRow, the text is accepted while the old column is still current. There is no event
    // that could refuse a change of column, so text that is not accepted is what holds the focus.
    if (editPending_ && AcceptText() != 1) return -1;
    currentColumn_ = c;
    editPending_ = false;
    if (events.itemFocusChanged) events.itemFocusChanged(currentRow_, def_.columns[c - 1].name());
    return 1;
}

std::string Engine::GetColumnName() const {
    return currentColumn_ >= 1 && currentColumn_ <= columnCount() ? def_.columns[currentColumn_ - 1].name() : std::string();
}

int Engine::SelectRow(long row, bool select) {
    auto& p = store_->primary;
    // The counter stands in for the store's version, which a selection does not change; without it
    // presentationStamp() would stay the same and the marks would not be repainted. It moves even
    // when the row turns out not to exist.
    ++selectionVersion_;
    if (row == 0) {
        for (Row& r : p) r.selected = select;
        return 1;
    }
    if (row < 1 || row > static_cast<long>(p.size())) return -1;
    p[row - 1].selected = select;
    return 1;
}

std::uint64_t Engine::presentationStamp() const {
    std::uint64_t h = 14695981039346656037ull;
    // Folding by xor and then multiplying makes the order count, so current row 2 with column 3
    // gives another stamp than row 3 with column 2.
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(store_->version());
    mix(schemaVersion_);
    mix(selectionVersion_);
    mix(static_cast<std::uint64_t>(currentRow_));
    mix(static_cast<std::uint64_t>(currentColumn_));
    mix(std::hash<std::string>{}(editText_));
    // The shift binds tighter than the xor, so the start fills the upper 32 bits and the length
    // the lower: start 3 and length 5 stay distinct from start 5 and length 3.
    mix(static_cast<std::uint64_t>(selStart_) << 32 ^ static_cast<std::uint64_t>(selLength_));
    mix(static_cast<std::uint64_t>(focusIndicator_));
    // A child is an engine with a stamp of its own, so a change in a drop-down's list changes the
    // stamp of the grid that shows it.
    for (const auto& [name, child] : children_) mix(child->presentationStamp());
    return h;
}

bool Engine::IsSelected(long row) const {
    const Row* r = rowAt(row, Buffer::Primary);
    return r && r->selected;
}

long Engine::GetSelectedRow(long after) const {
    const auto& p = store_->primary;
    // A 1-based row number is also the 0-based index of the row after it: after = 3 starts at
    // index 3, which is row 4. Passing the last result back in therefore walks through the
    // selected rows until 0.
    for (long i = std::max(after, 0L); i < static_cast<long>(p.size()); ++i)
        if (p[i].selected) return i + 1;
    return 0;
}

// ---------------------------------------------------------------- expressions

std::shared_ptr<const Expression> Engine::compile(std::string_view text, std::string* error) const {
    return Expression::parse(text, error);
}

std::shared_ptr<const Expression> Engine::computeExpression(std::string_view name) const {
    const Section* obj = def_.object(name);
    if (!obj || obj->kind != "compute") return nullptr;
    std::string text = obj->get("expression");
    std::string key = lowerAscii(name);
    auto it = computeCache_.find(key);
    // The text is compared as well as the name, so an expression changed since it was cached is
    // compiled anew. A failed compile is stored as null and is tried again at the next call.
    if (it != computeCache_.end() && it->second && it->second->text() == text) return it->second;
    auto e = compile(text, nullptr);
    computeCache_[key] = e;
    return e;
}

std::string Engine::evaluate(std::string_view expr, long row) {
    std::string err;
    auto e = compile(expr, &err);
    if (!e) return "!";
    EvalContext ctx(*this, store_->primary, currentRow_);
    Value v = e->evaluate(ctx, row, &err);
    // An error counts only when there is no value either; a null without an error goes on as an
    // ordinary result.
    if (!err.empty() && v.isNull()) return "!";
    return v.toString();
}

// ---------------------------------------------------------------- filter, sort, find

int Engine::SetFilter(std::string_view expr) {
    std::string t(expr);
    if (!t.empty()) {
        std::string err;
        auto e = compile(t, &err);
        EvalContext ctx(*this, store_->primary, currentRow_);
        // The expression is checked against the present columns before it is kept, so a bad one
        // leaves the earlier filter in force. The rows do not move until Filter().
        if (!e || !e->validate(ctx, &err)) return -1;
    }
    filter_ = t;
    return 1;
}

// All rows of the primary and filter buffers in the order they had before the filters took rows out: the
// primary rows as they stand (sorted, inserted into), each followed by the filtered rows that came after it
// when they were filtered, in their old order. Filtered rows with no recorded place (put into the filter
// buffer by a row copy) come last. Every row comes back exactly once.
static std::vector<Row> restoredOrder(RowStore& st) {
    // With nothing filtered out, the primary rows are the whole set and their present order
    // stands, whatever places they carry.
    if (st.filter.empty()) {
        std::vector<Row> all = std::move(st.primary);
        st.primary.clear();
        return all;
    }
    const size_t np = st.primary.size();
    constexpr size_t kNone = static_cast<size_t>(-1);
    // the numbered rows by place (a primary row before a filtered one of the same place, which only a
    // damaged state could give); walking them, each filtered row follows the last primary row before it
    struct Mark {
        std::uint32_t place;
        bool filtered;
        size_t index;
    };
    std::vector<Mark> marks;
    // Rows without a place keep their position among the primary rows, but no filtered row is hung
    // on them.
    for (size_t i = 0; i < np; ++i)
        if (st.primary[i].place) marks.push_back({st.primary[i].place, false, i});
    std::vector<size_t> tail;
    for (size_t j = 0; j < st.filter.size(); ++j) {
        if (st.filter[j].place) marks.push_back({st.filter[j].place, true, j});
        else tail.push_back(j);
    }
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
        return a.place != b.place ? a.place < b.place : (!a.filtered && b.filtered);
    });
    // Lists are held by present position, not by place. Say B and D were filtered out of A B C D E
    // and the rest was then sorted to E C A. By place, B follows A and D follows C, so the result
    // is E C D A B.
    std::vector<std::vector<size_t>> after(np);
    // Filtered rows that stood before the first numbered primary row have no row to follow and go
    // to the front.
    std::vector<size_t> head;
    size_t anchor = kNone;
    for (const Mark& m : marks) {
        if (!m.filtered) anchor = m.index;
        else if (anchor == kNone) head.push_back(m.index);
        else after[anchor].push_back(m.index);
    }
    std::vector<Row> all;
    all.reserve(np + st.filter.size());
    for (size_t j : head) all.push_back(std::move(st.filter[j]));
    for (size_t i = 0; i < np; ++i) {
        all.push_back(std::move(st.primary[i]));
        for (size_t j : after[i]) all.push_back(std::move(st.filter[j]));
    }
    for (size_t j : tail) all.push_back(std::move(st.filter[j]));
    // The rows were moved out one by one, so the vectors still hold emptied records that must not
    // be taken for rows.
    st.primary.clear();
    st.filter.clear();
    return all;
}

bool Engine::applyFilter(std::string* error) {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    auto& st = *store_;
    std::shared_ptr<const Expression> expr;
    std::string trimmed = filter_;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    if (!trimmed.empty()) {
        expr = compile(trimmed, error);
        // The expression is compiled before the rows leave their buffers, so a failure here
        // changes nothing.
        if (!expr) return false;
    }
    // relative rows (col[-1]) and GetRow() see the rows in this order
    std::vector<Row> all = restoredOrder(st);
    // beyond what a place can number, the rows keep no place and a later Filter appends filtered rows
    const bool numbered = all.size() <= UINT32_MAX - 1;
    if (!expr) {
        // Places count from 1, because 0 means that a row has no recorded place.
        for (size_t i = 0; i < all.size(); ++i) all[i].place = numbered ? static_cast<std::uint32_t>(i + 1) : 0;
        st.primary = std::move(all);
    } else {
        std::vector<char> pass;
        long shown = 0;
        if (!all.empty()) {
            EvalContext ctx(*this, all, currentRow_);
            // The rows are all tested before one is moved, since an expression may look at
            // neighbouring rows or aggregate over the set. The result serves as the number of rows
            // that pass.
            shown = expr->scan(ctx, 1, static_cast<long>(all.size()), &pass);
        }
        // one walk numbers the rows, keeps those shown at the front of `all` (in their order) and moves the
        // others out
        st.filter.reserve(all.size() - static_cast<size_t>(shown));
        size_t kept = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            Row& r = all[i];
            r.place = numbered ? static_cast<std::uint32_t>(i + 1) : 0;
            if (pass[i]) {
                // With pass 1, 0, 1 the first row stays, the second goes to the filter buffer and
                // the third moves to index 1; kept ends at 2 and the erase below cuts the rest.
                // The test avoids moving a row onto itself.
                if (kept != i) all[kept] = std::move(r);
                ++kept;
            } else {
                // A hidden row loses its mark, so it does not come back selected when the filter
                // is lifted.
                r.selected = false;
                st.filter.push_back(std::move(r));
            }
        }
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(kept), all.end());
        st.primary = std::move(all);
    }
    editPending_ = false;
    // every grid over these rows (the sharing primary and all its secondaries) keeps a current row in range
    Engine* owner = sharePrimary_ ? sharePrimary_ : this;
    // The current row keeps its number, not its record, so another row may be current afterwards;
    // no focus event tells of it.
    owner->clampCurrent();
    for (Engine* s : owner->shareSecondaries_) s->clampCurrent();
    return true;
}

int Engine::Filter() { return applyFilter(nullptr) ? 1 : -1; }

// Splits the criteria at commas outside quotes and parentheses, then reads each part as a column
// or an expression with an optional direction. "round(a, 2) D, b" gives two keys: the expression,
// descending, and column b. Empty criteria give no keys and succeed.
bool Engine::parseSort(std::string_view criteria, std::vector<SortKey>& keys) const {
    keys.clear();
    std::vector<std::string> parts;
    std::string cur;
    int depth = 0;
    char quote = 0;
    for (char c : criteria) {
        // Inside quotes, commas and parentheses are plain text until the same quote character
        // closes them.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    parts.push_back(cur);
    auto trim = [](std::string s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
        size_t i = 0;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        return s.substr(i);
    };
    for (std::string p : parts) {
        p = trim(p);
        if (p.empty()) continue;
        SortKey k;
        size_t sp = p.find_last_of(" \t");
        if (sp != std::string::npos) {
            std::string dir = lowerAscii(p.substr(sp + 1));
            // The last word is cut off only when it is a known direction; otherwise it stays part
            // of the expression, as the b in "a + b" does.
            if (dir == "a" || dir == "asc" || dir == "ascending" || dir == "d" || dir == "desc" || dir == "descending") {
                k.descending = dir[0] == 'd';
                p = trim(p.substr(0, sp));
            }
        }
        int c = columnNumber(std::string_view(p));
        // A plain column is kept by number, which lets sortRows use its flat keys instead of
        // evaluating an expression.
        if (c) {
            k.column = c;
        } else {
            std::string err;
            k.expr = compile(p, &err);
            EvalContext ctx(*this, store_->primary, currentRow_);
            if (!k.expr || !k.expr->validate(ctx, &err)) return false;
        }
        keys.push_back(std::move(k));
    }
    return true;
}

int Engine::SetSort(std::string_view criteria) {
    std::vector<SortKey> keys;
    // The keys serve only as a check here. The text is what is kept, and Sort() parses it again
    // against the columns of that time.
    if (!parseSort(criteria, keys)) return -1;
    sort_ = std::string(criteria);
    return 1;
}

// Sorts row indexes instead of the rows, then moves each row once into its final position. Keys
// are worked out beforehand, while the rows still stand in their old order.
void Engine::sortRows(std::vector<Row>& rows, const std::vector<SortKey>& keys) const {
    if (keys.empty() || rows.size() < 2) return;
    const size_t n = rows.size();
    // expression keys are evaluated once per row
    std::vector<std::vector<Value>> exprVals(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        if (!keys[k].expr) continue;
        EvalContext ctx(*this, rows, currentRow_);
        exprVals[k].resize(n);
        // An expression that uses relative rows or the row number sees the order before the sort,
        // so its result does not depend on how the sort proceeds.
        for (size_t i = 0; i < n; ++i) exprVals[k][i] = keys[k].expr->evaluate(ctx, static_cast<long>(i + 1), nullptr);
    }
    // plain columns compare through flat keys laid out per column, so the sort reads contiguous memory
    struct Flat {
        long long i = 0;
        double d = 0;
        // A view of text held elsewhere, so the store's text must not change while the sort runs.
        std::string_view s;
        uint64_t pre[2] = {0, 0};  // the text's first 16 bytes, big-endian: most comparisons end here
        // Tells which field counts: 1 for i, 2 for d, 3 for s; 0 sorts before the others.
        int mode = 0;
    };
    auto prefix = [](Flat& f) {
        unsigned char buf[16] = {0};
        std::memcpy(buf, f.s.data(), std::min<size_t>(16, f.s.size()));
        for (int w = 0; w < 2; ++w) {
            uint64_t v = 0;
            // The first byte ends up highest, so comparing two numbers is the same as comparing
            // the texts byte by byte. "ab" becomes 0x6162000000000000, which is below
            // 0x6162630000000000 for "abc".
            for (int b = 0; b < 8; ++b) v = (v << 8) | buf[w * 8 + b];
            f.pre[w] = v;
        }
    };
    std::vector<std::vector<Flat>> flat(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        if (!keys[k].column) continue;
        flat[k].resize(n);
        for (size_t r = 0; r < n; ++r) {
            Flat& f = flat[k][r];
            f.mode = store_->cell(rows[r], keys[k].column).sortKey(&f.i, &f.d, &f.s);
            if (f.mode == 3) prefix(f);
        }
    }
    std::vector<uint32_t> idx(n);
    std::iota(idx.begin(), idx.end(), 0);
    // The stable sort keeps rows with equal keys in their former order, so sorting by one column
    // and then by another builds on the first result.
    std::stable_sort(idx.begin(), idx.end(), [&](uint32_t a, uint32_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            int c;
            if (keys[k].column) {
                const Flat& fa = flat[k][a];
                const Flat& fb = flat[k][b];
                if (fa.mode == fb.mode && fa.mode == 1) c = fa.i < fb.i ? -1 : (fa.i > fb.i ? 1 : 0);
                else if (fa.mode == fb.mode && fa.mode == 3) {
                    // When both halves agree and neither text is longer than 16 bytes, only the
                    // length can still differ; longer texts are compared in full.
                    if (fa.pre[0] != fb.pre[0]) c = fa.pre[0] < fb.pre[0] ? -1 : 1;
                    else if (fa.pre[1] != fb.pre[1]) c = fa.pre[1] < fb.pre[1] ? -1 : 1;
                    else if (fa.s.size() <= 16 && fb.s.size() <= 16) c = fa.s.size() < fb.s.size() ? -1 : (fa.s.size() > fb.s.size() ? 1 : 0);
                    else c = fa.s.compare(fb.s), c = c < 0 ? -1 : (c > 0 ? 1 : 0);
                }
                else if (fa.mode == fb.mode && fa.mode == 2) c = fa.d < fb.d ? -1 : (fa.d > fb.d ? 1 : 0);
                else if (fa.mode == 0 || fb.mode == 0) c = (fa.mode == 0 ? 0 : 1) - (fb.mode == 0 ? 0 : 1);
                else c = Cell::compare(store_->cell(rows[a], keys[k].column), store_->cell(rows[b], keys[k].column));
            } else {
                const Value& va = exprVals[k][a];
                const Value& vb = exprVals[k][b];
                // Null sorts before a value, and two nulls are equal. Values that cannot be
                // compared count as equal, which leaves the decision to the next key.
                if (va.isNull() || vb.isNull()) c = (va.isNull() ? 0 : 1) - (vb.isNull() ? 0 : 1);
                else c = compareValues(va, vb).value_or(0);
            }
            // The first key that differs decides. Descending turns the whole result round, so
            // nulls then come last.
            if (c) return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<Row> out;
    out.reserve(n);
    for (uint32_t i : idx) out.push_back(std::move(rows[i]));
    rows = std::move(out);
}

int Engine::Sort() {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    std::vector<SortKey> keys;
    if (!parseSort(sort_, keys)) return -1;
    // Only the primary rows are sorted; filtered rows find their way back by place in
    // restoredOrder. The current row keeps its number, so it may now be a different record.
    sortRows(store_->primary, keys);
    editPending_ = false;
    return 1;
}

long Engine::Find(std::string_view expr, long start, long end) {
    std::string err;
    auto e = compile(expr, &err);
    if (!e) return -1;
    const auto& rows = store_->primary;
    EvalContext ctx(*this, rows, currentRow_);
    if (!e->validate(ctx, &err)) return -1;
    long n = RowCount();
    if (n == 0) return 0;
    if (start <= end) {
        if (start < 1) start = 1;
        if (end > n) end = n;
        // A range beyond the rows must stop here: with 10 rows, 12 to 20 is clamped to 12 to 10,
        // which would otherwise read as a backward search.
        if (start > end) return 0;
    } else {
        if (start > n) start = n;
        if (end < 1) end = 1;
        // The mirror case: start 0 and end -3 is clamped to 0 and 1, which would otherwise turn
        // into a forward search.
        if (start < end) return 0;
    }
    return e->scan(ctx, start, end);
}

// ---------------------------------------------------------------- groups

static std::vector<int> groupColumns(const Engine& e, int level) {
    // Collects the columns of the groups up to the level asked for, so a level 2 group also ends
    // where the level 1 value changes.
    std::vector<int> cols;
    for (const Section* g : e.definition().groups()) {
        int lv = std::atoi(g->get("level").c_str());
        // Stopping at the first higher level relies on the groups being listed in ascending order
        // of level.
        if (lv > level) break;
        const Node* by = g->find("by");
        if (!by) continue;
        auto addName = [&](const std::string& nm) {
            int c = e.columnNumber(std::string_view(nm));
            if (c) cols.push_back(c);
        };
        if (by->isList) {
            for (const Node& it : by->items) addName(it.value);
        } else {
            addName(by->value);
        }
    }
    return cols;
}

// Finds a group by walking both ways from the row while the group columns stay equal, so the rows
// should be sorted by those columns. For A A B A, row 1 gives 1 to 2, but row 4 gives 4 to 4. The
// rows are passed in because an expression may run over a list other than the primary buffer.
std::pair<long, long> groupRowsOf(const Engine& e, const std::vector<Row>& rows, int level, long row) {
    long n = static_cast<long>(rows.size());
    if (n == 0) return {0, 0};
    // A row outside the set is read as the nearest one, so the answer is a valid range whenever
    // there are rows.
    if (row < 1) row = 1;
    if (row > n) row = n;
    std::vector<int> cols = groupColumns(e, level);
    if (cols.empty()) return {1, n};
    const RowStore& st = e.rows();
    auto same = [&](long a, long b) {
        for (int c : cols)
            if (!st.cell(rows[a - 1], c).sameAs(st.cell(rows[b - 1], c))) return false;
        return true;
    };
    long first = row, last = row;
    while (first > 1 && same(first - 1, row)) --first;
    while (last < n && same(last + 1, row)) ++last;
    return {first, last};
}

std::pair<long, long> Engine::groupRows(int level, long row) const { return groupRowsOf(*this, store_->primary, level, row); }

// Groups are worked out from the rows whenever groupRows is asked, so there is nothing to
// recalculate here beyond checking that a definition exists.
int Engine::GroupCalc() { return hasDef_ ? 1 : -1; }

// ---------------------------------------------------------------- events

long Engine::onRetrieveStart() { return events.retrieveStart ? events.retrieveStart() : 0; }
// An unset std::function throws when it is called, so each hook is tested first. The 0 returned
// without one lets the work go on.
long Engine::onRetrieveRow(long row) { return events.retrieveRow ? events.retrieveRow(row) : 0; }
void Engine::onRetrieveEnd(long rows) {
    if (events.retrieveEnd) events.retrieveEnd(rows);
}
long Engine::onUpdateStart() { return events.updateStart ? events.updateStart() : 0; }
void Engine::onUpdateEnd(long i, long u, long d) {
    if (events.updateEnd) events.updateEnd(i, u, d);
}
long Engine::onDbError(long code, const std::string& text, const std::string& sql, Buffer buffer, long row) {
    return events.dbError ? events.dbError(code, text, sql, buffer, row) : 0;
}
long Engine::onItemChanged(long row, const std::string& column, const std::string& text) {
    return events.itemChanged ? events.itemChanged(row, column, text) : 0;
}
long Engine::onItemError(long row, const std::string& column, const std::string& text) {
    return events.itemError ? events.itemError(row, column, text) : 0;
}
long Engine::onRowFocusChanging(long current, long next) {
    return events.rowFocusChanging ? events.rowFocusChanging(current, next) : 0;
}
void Engine::onRowFocusChanged(long row) {
    if (events.rowFocusChanged) events.rowFocusChanged(row);
}

// There is no hook for this event in EngineEvents; a descendant hears of it by overriding the
// function, as EngineObject does.
void Engine::onScrollVertical(long) {}

size_t Engine::rowMemoryBytes() const { return store_->memoryBytes(); }

}  // namespace rt::dw
