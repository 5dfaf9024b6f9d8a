// Retrieve and update through the transaction: arguments bound by name, statements from the update properties.
#include <cctype>

#include "runtime/dw/datawindow.h"
#include "runtime/sql/busy_hint.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/commit_hooks.h"

namespace rt::dw {

namespace {

// Bytes from 0x80 up count as letters, so a name in UTF-8 is scanned whole. The unsigned char
// parameter keeps std::isalpha defined for those bytes.
bool identStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool identChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80 || c == '$' || c == '#'; }

// A quote inside the name is doubled so that it cannot end the identifier early: a"b becomes
// "a""b".
std::string quoteIdent(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Only the part after the last dot is used, so "orders.id" gives "id"; a column without a dbname
// falls back to its name in the definition.
std::string dbColumn(const ColumnDef& c) {
    std::string db = c.dbname();
    if (db.empty()) return c.name();
    auto dot = db.rfind('.');
    return dot == std::string::npos ? db : db.substr(dot + 1);
}

// The function-local static is built on first use, so an observer can be set even during static
// initialisation. There is one for the whole process, and a later one replaces it.
std::function<void(Engine&)>& updateObserver() {
    static std::function<void(Engine&)> o;
    return o;
}

}  // namespace

void setUpdateObserver(std::function<void(Engine&)> observer) { updateObserver() = std::move(observer); }

// Replaces every :name outside literals and quoted names by ?, collecting the argument values in order.
// false with the offending name in *bad when a name is no argument of the definition.
static bool bindArguments(std::string_view sql, const std::vector<Argument>& argDefs, const std::vector<Value>& args,
                          std::string& out, std::vector<Value>& params, std::string* bad) {
    out.clear();
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        // Quoted text is copied unchanged, so the colon in '12:30' is not taken for an argument.
        if (c == '\'' || c == '"' || c == '[' || c == '`') {
            char close = c == '[' ? ']' : c;
            size_t j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == close) {
                    // A doubled quote stands for one quote character and does not end the literal:
                    // in 'it''s :x' the scan runs on to the last quote.
                    if (j + 1 < sql.size() && sql[j + 1] == close && close != ']') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // If the closing quote is missing, j is sql.size() and substr clamps the length, so
            // the rest is copied and the loop ends.
            out.append(sql.substr(i, j + 1 - i));
            i = j + 1;
            continue;
        }
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            size_t j = sql.find('\n', i);
            if (j == std::string_view::npos) j = sql.size();
            out.append(sql.substr(i, j - i));
            i = j;
            continue;
        }
        // A colon after another colon starts no argument, so x::date passes through: the first
        // colon has no letter behind it and the second is ruled out by the first.
        if (c == ':' && i + 1 < sql.size() && identStart(static_cast<unsigned char>(sql[i + 1])) &&
            (i == 0 || sql[i - 1] != ':')) {
            size_t j = i + 1;
            while (j < sql.size() && identChar(static_cast<unsigned char>(sql[j]))) ++j;
            std::string_view name = sql.substr(i + 1, j - i - 1);
            int found = -1;
            for (size_t a = 0; a < argDefs.size(); ++a)
                if (iequals(argDefs[a].name, name)) found = static_cast<int>(a);
            if (found < 0) {
                if (bad) *bad = std::string(name);
                return false;
            }
            Kind k = argDefs[found].kind();
            // Names are looked up in argDefs but values are taken from args by the same position,
            // so a list that is too short leaves the remaining arguments null.
            Value v = static_cast<size_t>(found) < args.size() ? args[found] : Value::null(k);
            if (k == Kind::Long || k == Kind::Number) {
                // number arguments keep whole numbers whole so that they compare with integer columns
                if (v.kind() == Kind::Decimal || v.kind() == Kind::Long) k = v.kind();
            }
            // A null keeps the kind of its argument instead of being converted. Each occurrence of
            // a name adds its own value, so :a used twice gives two ? and two parameters.
            params.push_back(v.isNull() ? Value::null(k) : v.as(k));
            out += '?';
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return true;
}

// Only the pointer is stored, so the transaction must outlive its use here. Null detaches the
// engine and returns -1; whether it is connected is tested later, in Retrieve and Update.
int Engine::SetTransObject(sql::Transaction* trans) {
    trans_ = trans;
    return trans ? 1 : -1;
}

std::string Engine::GetSQLSelect() const { return def_.retrieve(); }

// Only the statement changes; the rows stay until the next Retrieve. That stores results by
// position, so the new select must deliver its columns in the order of the definition.
int Engine::SetSQLSelect(std::string_view select) {
    if (!hasDef_) return -1;
    Section* t = def_.table();
    t->set("retrieve", std::string(select), true);
    return 1;
}

// The result is false in every case, so that Update's run can report and fail in one return. The
// error fields are set before onDbError is called, and a handler that returns 1 suppresses the
// message.
bool Engine::reportDbError(long code, const std::string& text, const std::string& sql, Buffer buffer, long row) {
    lastDbCode_ = code;
    lastDbText_ = text;
    lastSql_ = sql;
    long rc = onDbError(code, text, sql, buffer, row);
    if (rc != 1) defaultMessage("数据库错误", rt::sql::withBusyHint("数据库错误 " + std::to_string(code) + "：" + text, code));
    return false;
}

long Engine::Retrieve(const std::vector<Value>& args) {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    if (!hasDef_) return -1;
    if (!trans_ || !trans_->isConnected()) {
        reportDbError(-1, "The transaction is not connected.", def_.retrieve(), Buffer::Primary, 0);
        return -1;
    }
    // An edit that is not accepted stops the retrieve here, while the old rows are still in place.
    if (AcceptText() != 1) return -1;
    // 1 cancels the retrieve, 2 keeps the present rows and appends to them, and other results
    // replace them.
    long start = onRetrieveStart();
    if (start == 1) return -1;
    std::string sql;
    std::vector<Value> params;
    std::string bad;
    // Binding comes before the store is cleared, so an unknown argument name leaves the rows as
    // they were.
    if (!bindArguments(def_.retrieve(), def_.arguments(), args, sql, params, &bad)) {
        reportDbError(-1, "Unknown retrieval argument :" + bad + ".", def_.retrieve(), Buffer::Primary, 0);
        return -1;
    }
    if (start != 2) {
        store_->clear();
        currentRow_ = 0;
        editPending_ = false;
    }
    sql::Cursor cur = trans_->open(sql, params);
    if (!cur.isOpen() || trans_->SQLCode == -1) {
        reportDbError(trans_->SQLDBCode, trans_->SQLErrText, sql, Buffer::Primary, 0);
        return -1;
    }
    const size_t ncols = def_.columns.size();
    // Result columns are matched to the definition by position, not by name. Surplus ones are
    // ignored; with fewer, the last columns of the definition keep what newRow gave them.
    const size_t nres = std::min(ncols, cur.columns().size());
    std::vector<Kind> kinds(ncols);
    for (size_t i = 0; i < ncols; ++i) kinds[i] = def_.columns[i].kind();
    auto& st = *store_;
    auto& primary = st.primary;
    while (cur.next()) {
        Row r = st.newRow();
        for (size_t i = 0; i < nres; ++i) st.set(r, static_cast<int>(i + 1), cur.get(static_cast<int>(i), kinds[i]));
        // Set after the values, so that a fetched row counts as unchanged and Update passes it
        // over.
        r.status = RowStatus::NotModified;
        primary.push_back(std::move(r));
        // The handler gets the row number counted from 1, with the row already in the buffer.
        // Returning 1 ends the fetch without an error and keeps the rows read so far.
        if (onRetrieveRow(static_cast<long>(primary.size())) == 1) break;
    }
    // The outcome is copied before the cursor is closed, because closing could overwrite the
    // fields of the transaction.
    bool failed = trans_->SQLCode == -1;
    long dbcode = trans_->SQLDBCode;
    std::string dbtext = trans_->SQLErrText;
    cur.close();
    if (failed) {
        reportDbError(dbcode, dbtext, sql, Buffer::Primary, 0);
        return -1;
    }
    st.shrink();
    retrievedWith_ = args;
    retrieved_ = true;
    // Filter and sort work on the whole buffer, including rows kept by a start result of 2. The
    // current row is set after them, since the filter can leave no row at all.
    if (!filter_.empty()) applyFilter(nullptr);
    if (!sort_.empty()) Sort();
    currentRow_ = primary.empty() ? 0 : 1;
    // drop-down children without rows of their own are filled with the parent
    for (auto& [name, child] : children_)
        if (child->RowCount() == 0 && child->def_.arguments().empty()) {
            // A child with its own transaction keeps it. Children that declare arguments are
            // passed over because none are supplied here, and a child that fails does not fail the
            // parent.
            if (!child->GetTransObject()) child->SetTransObject(trans_);
            child->Retrieve();
        }
    onRetrieveEnd(RowCount());
    return RowCount();
}

int Engine::ResetUpdate() {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    // The values of a row are reached through the store, so each row is released there before the
    // vector drops it.
    for (Row& r : store_->deleted) store_->release(r);
    store_->deleted.clear();
    for (auto* v : {&store_->primary, &store_->filter})
        for (Row& r : *v) {
            // a new row nobody typed into was not written: it stays new
            if (r.status != RowStatus::New) r.status = RowStatus::NotModified;
            store_->dropExtra(r);
        }
    return 1;
}

// The deleted and filtered rows go as well, with no statement sent. Secondaries use the same
// store, so their current row must not go on pointing at a row that is gone.
int Engine::Reset() {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    store_->clear();
    store_->shrink();  // an emptied grid gives its memory back
    currentRow_ = 0;
    editPending_ = false;
    for (Engine* s : shareSecondaries_) s->currentRow_ = 0;
    if (sharePrimary_) sharePrimary_->currentRow_ = 0;
    return 1;
}

// Returns 1 on success or when there is nothing to write, 0 when onUpdateStart cancels and -1 on
// error. The first failing statement ends the run. Nothing is rolled back here and the row flags
// stay, so the caller decides about the transaction.
int Engine::Update(bool accept, bool resetFlag) {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    if (!hasDef_) return -1;
    if (accept && AcceptText() != 1) return -1;
    bool any = !store_->deleted.empty();
    for (const auto* v : {&store_->primary, &store_->filter})
        for (const Row& r : *v)
            if (r.status == RowStatus::DataModified || r.status == RowStatus::NewModified) any = true;
    // Having nothing to write is a success and needs no connection, which is why this comes before
    // the transaction is tested.
    if (!any) {
        if (resetFlag) ResetUpdate();
        return 1;
    }
    if (!trans_ || !trans_->isConnected()) {
        reportDbError(-1, "The transaction is not connected.", "", Buffer::Primary, 0);
        return -1;
    }
    const Section* t = def_.table();
    std::string table = t ? t->get("update") : "";
    if (table.empty()) {
        reportDbError(-1, "The DataWindow has no update table.", "", Buffer::Primary, 0);
        return -1;
    }
    if (onUpdateStart() == 1) return 0;
    int mode = std::atoi((t ? t->get("updatewhere", "0") : "0").c_str());
    const int n = columnCount();
    std::vector<int> keys, updatable;
    for (int c = 1; c <= n; ++c) {
        if (def_.columns[c - 1].isKey()) keys.push_back(c);
        if (def_.columns[c - 1].isUpdatable()) updatable.push_back(c);
    }

    // Builds the condition that finds the stored row. Keys are always in it; mode 1 adds the
    // columns marked for the where clause, mode 2 only those of them that were changed. Without
    // any key, the marked columns are used in every mode.
    auto where = [&](const Row& r, std::string& sql, std::vector<Value>& params) {
        std::vector<int> cols = keys;
        for (int c : updatable) {
            if (def_.columns[c - 1].isKey() || !def_.columns[c - 1].inUpdateWhere()) continue;
            if (mode == 1 || (mode == 2 && store_->changed(r, c)) || keys.empty()) cols.push_back(c);
        }
        sql += " WHERE ";
        bool first = true;
        for (int c : cols) {
            if (!first) sql += " AND ";
            first = false;
            // The database still holds the value from before the edit: a key changed from 5 to 7
            // must be looked up as 5.
            Value v = store_->original(r, c).value();
            sql += quoteIdent(dbColumn(def_.columns[c - 1]));
            // In SQL a comparison with NULL by = is never true, so this needs IS NULL. It adds no
            // parameter, which keeps the list in step with the ? marks.
            if (v.isNull()) {
                sql += " IS NULL";
            } else {
                sql += " = ?";
                params.push_back(v);
            }
        }
        if (first) sql += "1 = 0";  // no way to name the row: change nothing rather than everything
    };

    // With mustHit, a statement that touches no row is an error, because the row no longer matches
    // what was retrieved. Buffer and row number serve only the error event.
    auto run = [&](const std::string& sql, const std::vector<Value>& params, Buffer b, long row, bool mustHit) {
        trans_->execute(sql, params);
        lastSql_ = sql;
        if (trans_->SQLCode == -1) return reportDbError(trans_->SQLDBCode, trans_->SQLErrText, sql, b, row);
        if (mustHit && (trans_->SQLCode == 100 || trans_->SQLNRows == 0))
            return reportDbError(-3, "Row changed between retrieve and update.", sql, b, row);
        return true;
    };

    long nIns = 0, nUpd = 0, nDel = 0;
    const std::string qtable = quoteIdent(table);
    // deletes first
    for (size_t i = 0; i < store_->deleted.size(); ++i) {
        const Row& r = store_->deleted[i];
        // A row that was added and deleted before being saved was never in the database. Deleting
        // ahead of the inserts lets a new row reuse the key of a deleted one.
        if (r.status == RowStatus::New || r.status == RowStatus::NewModified) continue;
        std::string sql = "DELETE FROM " + qtable;
        std::vector<Value> params;
        where(r, sql, params);
        if (!run(sql, params, Buffer::Delete, static_cast<long>(i + 1), true)) return -1;
        ++nDel;
    }
    // then inserts and updates in row order, the filtered rows after the shown ones
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        auto& rows = store_->of(b);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            if (r.status == RowStatus::NewModified) {
                std::string cols, marks;
                std::vector<Value> params;
                for (int c : updatable) {
                    Value v = store_->value(r, c);
                    // A null that was set on purpose is marked as changed and is written as NULL.
                    if (v.isNull() && !store_->changed(r, c)) continue;  // leave the column's default
                    if (!cols.empty()) {
                        cols += ", ";
                        marks += ", ";
                    }
                    cols += quoteIdent(dbColumn(def_.columns[c - 1]));
                    marks += "?";
                    params.push_back(v);
                }
                std::string sql = cols.empty() ? "INSERT INTO " + qtable + " DEFAULT VALUES"
                                               : "INSERT INTO " + qtable + " (" + cols + ") VALUES (" + marks + ")";
                if (!run(sql, params, b, static_cast<long>(i + 1), false)) return -1;
                ++nIns;
            } else if (r.status == RowStatus::DataModified) {
                std::string set;
                std::vector<Value> params;
                for (int c : updatable) {
                    if (!store_->changed(r, c)) continue;
                    if (!set.empty()) set += ", ";
                    set += quoteIdent(dbColumn(def_.columns[c - 1])) + " = ?";
                    params.push_back(store_->value(r, c));
                }
                // Only columns that are not updatable were changed, so there is no statement to
                // send and the row is not counted.
                if (set.empty()) continue;
                // The SET values are already in params and where appends its own, matching the
                // order of the marks: SET "qty" = ? WHERE "id" = ? takes the new quantity, then
                // the old id.
                std::string sql = "UPDATE " + qtable + " SET " + set;
                where(r, sql, params);
                if (!run(sql, params, b, static_cast<long>(i + 1), true)) return -1;
                ++nUpd;
            }
        }
    }
    // The rows count as saved only once stored: inside a unit of work the flags are reset when it commits,
    // and kept when it rolls back, so a second save writes them again.
    if (resetFlag) sql::whenCommitted(*trans_, this, [this] { ResetUpdate(); });
    // Observer and event run only when every statement succeeded. Inside a unit of work the row
    // flags may still be set at this point.
    if (updateObserver()) updateObserver()(*this);
    onUpdateEnd(nIns, nUpd, nDel);
    return 1;
}

}  // namespace rt::dw
