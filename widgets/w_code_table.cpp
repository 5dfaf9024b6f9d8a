/*
 * Edits one code table in a grid and writes its changes inside a unit of work. A save accepts the
 * cell being edited, checks the current row and the figures, and then writes; a delete asks first
 * and writes at once. Updates leave the row statuses alone, and these are reset only after a
 * commit, so a failed save can be tried again. When holders_ has entries, the same unit also
 * refuses to delete values still in use and carries renamed values into the holding tables.
 * Messages met while writing wait in dbError_ until the rollback is done.
 */
#include "widgets/w_code_table.h"

#include <vector>

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/list_read_again.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "widgets/u_dw.h"

namespace widgets {

namespace {

bool empty(const rt::Value& v) { return v.isNull() || v.toString().empty(); }

// Counts the stored rows with this value, leaving out the row whose code is ownKey. That must be
// the code as stored, not as typed, because the table still holds the old one. A null ownKey, for
// a new row, leaves nothing out.
bool taken(const CodeTableMember& member, const std::string& column, const rt::Value& value, const rt::Value& ownKey) {
    rt::Value n = rt::Value(0L);
    std::string sql = "select count(*) from " + member.record + " where \"" + column + "\" = ?";
    std::vector<rt::Value> params{value};
    if (!ownKey.isNull()) {
        sql += " and \"" + member.codeColumn + "\" <> ?";
        params.push_back(ownKey);
    }
    corefun::sqlca().selectInto(sql, {&n}, params);
    return !n.isNull() && n.toLong() > 0;
}

// Another stored row holds the pair (a changed row's own stored pair does not count).
bool pairTaken(const CodeTableMember& member, rt::dw::DataWindow& dw, long row, const rt::Value& code,
               const rt::Value& name) {
    // The grid is read by its listColumn names, the SQL uses the member's table columns; the two
    // sets must not be mixed.
    const std::string& codeCol = member.listColumn(true);
    const std::string& nameCol = member.listColumn(false);
    std::string sql = "select count(*) from " + member.record + " where \"" + member.codeColumn + "\" = ? and \"" +
                      member.nameColumn + "\" = ?";
    std::vector<rt::Value> params{code, name};
    // Only a changed row has a stored pair to leave out. With (1, A) edited to (1, B), the query
    // counts rows with (1, B) and disregards (1, A).
    if (dw.GetItemStatus(row, 0) == rt::dw::RowStatus::DataModified) {
        sql += " and not (\"" + member.codeColumn + "\" = ? and \"" + member.nameColumn + "\" = ?)";
        params.push_back(dw.GetItem(row, codeCol, rt::dw::Buffer::Primary, true));
        params.push_back(dw.GetItem(row, nameCol, rt::dw::Buffer::Primary, true));
    }
    rt::Value n = rt::Value(0L);
    corefun::sqlca().selectInto(sql, {&n}, params);
    return !n.isNull() && n.toLong() > 0;
}

void tellDbError(std::string& dbError) {
    if (dbError.empty()) return;
    // Emptied before the box opens: keepDbError stores only into an empty string, so a leftover
    // text would keep out the next error.
    const std::string text = std::move(dbError);
    dbError.clear();
    rt::messageBox("警告", text, rt::Icon::Exclamation, rt::Buttons::OK, 1);
}

}  // namespace

// Checks the current row alone and tells the user itself why it refuses. The empty checks come
// first, so the database is asked only about a filled code and name.
bool codeTableRowPasses(rt::dw::DataWindow& dw, const CodeTableMember& member) {
    const long row = dw.GetRow();
    if (row < 1 || row > dw.RowCount()) return true;  // deletions only: nothing to check
    const auto status = dw.GetItemStatus(row, 0);
    if (status == rt::dw::RowStatus::NotModified) return true;
    const std::string& codeCol = member.listColumn(true);
    const std::string& nameCol = member.listColumn(false);
    const rt::Value code = dw.GetItem(row, codeCol);
    const rt::Value name = dw.GetItem(row, nameCol);
    if (empty(code)) {
        rt::messageBox("提示", member.emptyCode, rt::Icon::Information, rt::Buttons::OK, 1);
        return false;
    }
    if (empty(name)) {
        rt::messageBox("提示", member.emptyName, rt::Icon::Information, rt::Buttons::OK, 1);
        return false;
    }
    // The original value of the code, since an edited code is not in the table yet; null for a row
    // that was never stored.
    const rt::Value ownKey = status == rt::dw::RowStatus::DataModified
                                 ? dw.GetItem(row, codeCol, rt::dw::Buffer::Primary, true)
                                 : rt::Value::null(rt::Kind::String);
    // Here a code or a name may repeat by itself; only the two together must be unique.
    if (member.pairIsKey) {
        if (pairTaken(member, dw, row, code, name)) {
            rt::messageBox("提示", member.codeTaken, rt::Icon::Information, rt::Buttons::OK, 1);
            dw.setFocus();
            return false;
        }
        return true;
    }
    if (taken(member, member.codeColumn, code, ownKey)) {
        rt::messageBox("提示", member.codeTaken, rt::Icon::Information, rt::Buttons::OK, 1);
        dw.setFocus();
        return false;
    }
    if (taken(member, member.nameColumn, name, ownKey)) {
        rt::messageBox("提示", member.nameTaken, rt::Icon::Information, rt::Buttons::OK, 1);
        dw.setFocus();
        return false;
    }
    return true;
}

// Goes through all the rows, unlike codeTableRowPasses, but skips unmodified ones. The first name
// not found in its list ends the check, with the grid set to that cell.
bool listedNamesPass(rt::dw::DataWindow& dw, const std::vector<ListedName>& names) {
    rt::sql::Transaction& tx = corefun::sqlca();
    for (long row = 1; row <= dw.RowCount(); ++row) {
        if (dw.GetItemStatus(row, 0) == rt::dw::RowStatus::NotModified) continue;
        for (const ListedName& n : names) {
            const rt::Value v = dw.GetItem(row, n.column);
            // An empty name passes: this check is about unknown names, not missing ones.
            if (empty(v)) continue;
            rt::Value found = rt::Value(0L);
            tx.selectInto("select count(*) from " + n.table + " where \"" + n.listColumn + "\" = ?", {&found}, {v});
            if (!found.isNull() && found.toLong() > 0) continue;
            rt::messageBox("提示", n.caption + "<" + v.toString() + ">不是已有的" + n.caption + "，请重新输入!",
                           rt::Icon::Information, rt::Buttons::OK, 1);
            dw.ScrollToRow(row);
            dw.SetRow(row);
            dw.SetColumn(n.column);
            dw.setFocus();
            return false;
        }
    }
    return true;
}

// The handler keeps a reference to the string, so the string must live as long as the grid can
// raise the event.
void keepDbError(rt::dw::DataWindow& dw, std::string& into) {
    dw.on("dberror", [&into](rt::EventArgs& a) {
        // The first error is kept and later ones are dropped until the text has been shown or
        // cleared.
        if (into.empty()) into = u_dw::dbErrorMessage(a.argLong(0), a.argString(1));
        return 1L;
    });
}

// The write function must return 1 for success and must not reset the row statuses itself. The
// result is 1 after a commit and -1 otherwise; a write that fails without leaving a text in
// dbError is rolled back with no message.
int writeListInUnit(rt::dw::DataWindow& dw, const std::function<int()>& write, std::string& dbError) {
    dbError.clear();
    rt::sql::UnitOfWork unit(corefun::sqlca());
    if (!unit.ok()) {
        corefun::failUnit(unit, "错误", kCodeTableSaveFailed);
        return -1;
    }
    if (write() != 1) {
        unit.rollback();  // the list's changes stay for a corrected save
        tellDbError(dbError);
        return -1;
    }
    if (unit.commit() != 0) {
        corefun::failUnit(unit, "错误", kCodeTableSaveFailed);
        return -1;
    }
    // Only now do the rows stop counting as changed. Done before the commit, a failed commit would
    // leave the edits on screen with nothing marked to save.
    dw.ResetUpdate();
    corefun::readListAgain(dw);
    rt::messageBox(kCodeTableSavedTitle, kCodeTableSaved, rt::Icon::Information, rt::Buttons::OK, 1);
    return 1;
}

w_code_table::w_code_table(CodeTableMember member, int width, int height, Buttons buttons)
    : member_(std::move(member)) {
    // The parameter has been moved from by now, so the body reads member_ instead.
    setTitle(member_.title);
    resize(width, height);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText(member_.title);
    st_3->setWeight(700);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band
    st_3->move(60, 60);
    st_3->resize(1200, 90);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_4 = add<rt::GroupBox>("gb_4");
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->setTabOrder(10);
    dw_1->SetDataObject(member_.dataObject);
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("增加");
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("保存");
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("删除");
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("关闭");
    rt::CommandButton* const order[] = {cb_1, cb_4, cb_5, cb_6};
    if (buttons == Buttons::Below) {
        gb_1->setVisible(false);
        gb_4->setVisible(false);
        dw_1->move(60, 260);
        dw_1->resize(width - 140, height - 600);
        // The row is four steps less the gap after the last button: 1440 - 40 = 1400. In a window
        // 2000 wide the buttons start at 300, 660, 1020 and 1380, and the last ends at 1700, which
        // leaves 300 on both sides.
        const int step = 360, w = 320, row = 4 * step - (step - w);
        int x = (width - row) / 2;
        for (rt::CommandButton* b : order) {
            b->move(x, height - 260);
            b->resize(w, 100);
            x += step;
        }
    } else {
        // In a window 2000 wide the grid runs from 60 to 1460 within a frame from 30 to 1490; the
        // button frame runs from 1520 to 1960, with its buttons from 1580 to 1910.
        const int column = 440;  // the buttons' column at the right
        dw_1->move(60, 260);
        dw_1->resize(width - column - 160, height - 400);
        gb_1->move(30, 220);
        gb_1->resize(width - column - 100, height - 330);
        gb_4->move(width - column - 40, 220);
        gb_4->resize(column, height - 330);
        int y = 300;
        for (rt::CommandButton* b : order) {
            b->move(width - column + 20, y);
            b->resize(330, 110);
            y += 160;
        }
    }

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(corefun::SQLCA());
        const long rows = dw_1->Retrieve();
        // An empty table or a failed retrieve has no last row to go to.
        if (rows > 0) {
            dw_1->ScrollToRow(rows);
            dw_1->SetRow(rows);
        }
        return 0L;
    });
    keepDbError(*dw_1, dbError_);
    cb_1->on("clicked", [this](rt::EventArgs&) {
        addRow();
        return 0L;
    });
    cb_4->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        deleteCurrentRow();
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // Saved as its 保存 saves, whatever save a member gave it.
    corefun::saveListBeforeClosing(*this, *dw_1, [this] { cb_4->triggerEvent("clicked"); });
}

// The new row goes to the end and exists only in the grid until a save. It becomes the current
// row, which is the one codeTableRowPasses looks at.
void w_code_table::addRow() {
    const long row = dw_1->InsertRow(0);
    dw_1->ScrollToRow(row);
    dw_1->SetRow(row);
    dw_1->SetColumn(1);
    dw_1->setFocus();
}

// Returns 1 only when every step worked. It neither commits nor rolls back, so it has to be called
// within a unit of work, and the caller must roll back on any other result.
int w_code_table::writeList() {
    if (holders_.empty()) return dw_1->Update(true, false);
    // The names and codes change under the list's update: read what was stored first.
    const Renames names = renamedValues(member_.listColumn(false)), codes = renamedValues(member_.listColumn(true));
    // Asked before the update, so a refused delete stops the save before the list is written.
    if (!deletedNamesFree()) return -1;
    if (dw_1->Update(true, false) != 1) return -1;
    // A failure here also makes the caller undo the list's update, so list and holders change
    // together or not at all.
    return carryRenames(names, codes) ? 1 : -1;
}

// Pairs each stored value with its new one, for changed rows only. A row stored as "A" and edited
// to "B" gives ("A", "B"); one edited back to "A" gives nothing, and neither does a value that was
// or has become empty.
w_code_table::Renames w_code_table::renamedValues(const std::string& column) {
    Renames renames;
    for (long r = 1, n = dw_1->RowCount(); r <= n; ++r) {
        if (dw_1->GetItemStatus(r, 0) != rt::dw::RowStatus::DataModified) continue;
        const rt::Value was = dw_1->GetItem(r, column, rt::dw::Buffer::Primary, true);
        const rt::Value now = dw_1->GetItem(r, column);
        if (!empty(was) && !empty(now) && was.toString() != now.toString())
            renames.emplace_back(was.toString(), now.toString());
    }
    return renames;
}

bool w_code_table::deletedNamesFree() {
    rt::sql::Transaction& tx = corefun::sqlca();
    for (long r = 1, n = dw_1->DeletedCount(); r <= n; ++r) {
        const auto status = dw_1->GetItemStatus(r, 0, rt::dw::Buffer::Delete);
        if (status == rt::dw::RowStatus::New || status == rt::dw::RowStatus::NewModified) continue;  // never stored
        for (const CodeHolder& h : holders_) {
            // The stored value is what other tables hold. For a row stored as "A", edited to "B"
            // and then deleted without a save, the question is whether "A" is in use.
            const rt::Value name = dw_1->GetItem(r, member_.listColumn(h.byCode), rt::dw::Buffer::Delete, true);
            if (empty(name)) continue;
            rt::Value held = rt::Value(0L);
            // A failed read must not count as "not held": it fails the save.
            if (tx.selectInto("select count(*) from " + h.record + " where \"" + h.column + "\" = ?", {&held}, {name}) ==
                -1) {
                dbError_ = kCodeTableSaveFailed + tx.SQLErrText;
                return false;
            }
            if (!held.isNull() && held.toLong() > 0) {
                dbError_ = "<" + name.toString() + ">还有" + std::to_string(held.toLong()) + h.refusal + ",不能删除!";
                return false;
            }
        }
    }
    return true;
}

// Runs after the list's own update, with pairs read before it, and sends at most one statement to
// each holder.
bool w_code_table::carryRenames(const Renames& names, const Renames& codes) {
    rt::sql::Transaction& tx = corefun::sqlca();
    for (const CodeHolder& h : holders_) {
        const Renames& renames = h.byCode ? codes : names;
        if (renames.empty()) continue;
        // One statement for all renames of the save, so values that trade places land right.
        const std::string col = "\"" + h.column + "\"";
        // The parameters must follow the question marks from left to right: first the pairs of the
        // case, then the old values of the list. For A to B and B to A they are A, B, B, A, A, B.
        std::string cases, in;
        std::vector<rt::Value> params;
        for (const auto& [was, now] : renames) {
            cases += " when ? then ?";
            params.emplace_back(was);
            params.emplace_back(now);
        }
        for (const auto& [was, now] : renames) {
            in += in.empty() ? "?" : ", ?";
            params.emplace_back(was);
        }
        // The where clause is essential: a case without an else gives null, so any row outside the
        // list would lose its value.
        if (tx.execute("update " + h.record + " set " + col + " = case " + col + cases + " end where " + col + " in (" +
                           in + ")",
                       params) == -1) {
            dbError_ = kCodeTableSaveFailed + tx.SQLErrText;
            return false;
        }
    }
    return true;
}

// Returns 0 when the grid refuses a figure and nothing was tried, otherwise the 1 or -1 of
// writeListInUnit.
int w_code_table::writeInUnit() {
    // The figures of the rows it writes, as their columns mean them (the grid says why it refuses one).
    if (!corefun::gridPasses(*dw_1)) return 0;
    return writeListInUnit(*dw_1, [this] { return writeList(); }, dbError_);
}

int w_code_table::save() {
    // Comes first so that the text still in the edit cell is counted and checked below.
    if (dw_1->AcceptText() != 1) return 0;  // a check refused it: the grid said why
    if (dw_1->ModifiedCount() == 0 && dw_1->DeletedCount() == 0) return 0;
    if (!codeTableRowPasses(*dw_1, member_)) return 0;
    return writeInUnit();
}

void w_code_table::deleteCurrentRow() {
    const long row = dw_1->GetRow();
    if (rt::messageBox("注意", kCodeTableDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) == 1) {
        dbError_.clear();
        rt::sql::UnitOfWork unit(corefun::sqlca());
        if (unit.ok()) {
            if (row >= 1) dw_1->DeleteRow(row);
            // The commit is tried only after a successful write; if either fails, the branch below
            // rolls back and shows any text that was kept.
            if (writeList() == 1 && unit.commit() == 0) {
                dw_1->ResetUpdate();
            } else {
                unit.rollback();
                tellDbError(dbError_);
            }
        } else {
            corefun::failUnit(unit, "错误", kCodeTableSaveFailed);
        }
    }
    // After a refused or failed delete this brings the row back, since the rollback left it in the
    // table.
    dw_1->Retrieve();
}

}  // namespace widgets
