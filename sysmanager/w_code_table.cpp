/*
 * Lets the user edit a small code-and-name record in one list and writes the pending changes as
 * one unit of work. save() checks the current row against the stored rows, calls writeList and
 * clears the change flags only after the commit, so a refused save can be corrected and repeated.
 * deleteCurrentRow() also writes through writeList, but reads the list again afterwards. A
 * database refusal travels through dbError_: the dberror handler fills it during the write and
 * tellDbError() shows it after the rollback.
 */
#include "sysmanager/w_code_table.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tableservice/grid_definition.h"
#include "widgets/u_dw.h"

namespace sysmanager {

namespace {

bool empty(const rt::Value& v) { return v.isNull() || v.toString().empty(); }

// Counts stored rows holding the value, leaving out the row stored under ownKey. If row 01 only
// gets a new name, its code check asks for code 01 and code <> 01, which counts 0; recoded to 02,
// it counts 1 if another row holds 02. A null ownKey leaves nothing out.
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

}  // namespace

bool codeTableRowPasses(rt::dw::DataWindow& dw, const CodeTableMember& member) {
    const long row = dw.GetRow();
    if (row < 1 || row > dw.RowCount()) return true;  // deletions only: nothing to check
    const auto status = dw.GetItemStatus(row, 0);
    if (status == rt::dw::RowStatus::NotModified) return true;
    // The list may name its columns differently from the record: these names read the list, while
    // the queries in taken() use the record's own.
    const std::string codeCol = member.listCode.empty() ? member.codeColumn : member.listCode;
    const std::string nameCol = member.listName.empty() ? member.nameColumn : member.listName;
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
    // The last argument asks for the value as retrieved, because the user may have just typed over
    // the code and the database still knows the row by the old one. A new row has no stored key,
    // hence null.
    const rt::Value ownKey = status == rt::dw::RowStatus::DataModified
                                 ? dw.GetItem(row, codeCol, rt::dw::Buffer::Primary, true)
                                 : rt::Value::null(rt::Kind::String);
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

// For record r with columns c and n the select reads: select "c", "n" from r order by "c". The
// names go into the SQL as they are, so they must be plain identifiers.
std::string codeTableDefinition(const std::string& record, const std::string& codeColumn,
                                const std::string& codeCaption, const std::string& nameColumn,
                                const std::string& nameCaption) {
    using tableservice::GridColumn;
    return tableservice::gridDefinition(
        {GridColumn(codeColumn, "char(60)", record + "." + codeColumn, codeCaption, 600, true, true),
         GridColumn(nameColumn, "char(60)", record + "." + nameColumn, nameCaption, 900, true)},
        "select \"" + codeColumn + "\", \"" + nameColumn + "\" from " + record + " order by \"" + codeColumn + "\"",
        {}, record);
}

w_code_table::w_code_table(CodeTableMember member) : member_(std::move(member)) {
    setTitle(member_.title);
    resize(2400, 1900);
    st_3->setText(member_.title);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(60, 260);
    dw_1->resize(2260, 1300);
    dw_1->SetDataObject(member_.dataObject);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("增加");
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("保存");
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("删除");
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("关闭");
    // The buttons land at x = 900, 1260, 1620 and 1980; the last ends at 2300, inside the window's
    // width of 2400.
    int x = 900;
    for (rt::CommandButton* b : {cb_1, cb_4, cb_5, cb_6}) {
        b->move(x, 1640);
        b->resize(320, 100);
        x += 360;
    }

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(corefun::SQLCA());
        const long rows = dw_1->Retrieve();
        if (rows > 0) {
            dw_1->ScrollToRow(rows);
            dw_1->SetRow(rows);
        }
        return 0L;
    });
    // The database's refusal is kept and told once the step that wrote has rolled back.
    dw_1->on("dberror", [this](rt::EventArgs& a) {
        // Only the first refusal is kept, so later ones in the same write cannot hide the cause.
        // Each write therefore has to start with dbError_ cleared.
        if (dbError_.empty()) dbError_ = widgets::u_dw::dbErrorMessage(a.argLong(0), a.argString(1));
        return 1L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        const long row = dw_1->InsertRow(0);
        dw_1->ScrollToRow(row);
        dw_1->SetRow(row);
        dw_1->SetColumn(1);
        dw_1->setFocus();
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
}

void w_code_table::tellDbError() {
    if (dbError_.empty()) return;
    const std::string text = std::move(dbError_);
    // A moved-from string has no guaranteed content; clearing it makes sure the same refusal is
    // not shown twice.
    dbError_.clear();
    rt::messageBox("警告", text, rt::Icon::Exclamation, rt::Buttons::OK, 1);
}

// Both callers pass false, so the rows keep their change flags until the commit and ResetUpdate()
// follows. An override must return 1 on success, as any other result is rolled back.
int w_code_table::writeList(bool resetFlags) { return dw_1->Update(true, resetFlags); }

void w_code_table::save() {
    // Text still in the edit field reaches the row only here; without it the counts and checks
    // below would miss the last entry.
    dw_1->AcceptText();
    if (dw_1->ModifiedCount() == 0 && dw_1->DeletedCount() == 0) return;
    if (!codeTableRowPasses(*dw_1, member_)) return;
    dbError_.clear();
    rt::sql::UnitOfWork unit(corefun::sqlca());
    if (!unit.ok()) {
        corefun::failUnit(unit, "错误", kCodeTableSaveFailed);
        return;
    }
    if (writeList(false) != 1) {
        unit.rollback();  // the list's changes stay for a corrected save
        tellDbError();
        return;
    }
    if (unit.commit() != 0) {
        corefun::failUnit(unit, "错误", kCodeTableSaveFailed);
        return;
    }
    dw_1->ResetUpdate();
    rt::messageBox(kCodeTableSavedTitle, kCodeTableSaved, rt::Icon::Information, rt::Buttons::OK, 1);
}

void w_code_table::deleteCurrentRow() {
    const long row = dw_1->GetRow();
    if (rt::messageBox("注意", kCodeTableDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) == 1) {
        dbError_.clear();
        rt::sql::UnitOfWork unit(corefun::sqlca());
        if (unit.ok()) {
            // Without a current row nothing is deleted, yet the list's other pending changes are
            // still written.
            if (row >= 1) dw_1->DeleteRow(row);
            if (writeList(false) == 1 && unit.commit() == 0) {
                dw_1->ResetUpdate();
            } else {
                unit.rollback();
                tellDbError();
            }
        }
    }
    // Reading again brings a row back when its deletion was rolled back. Unlike a failed save, a
    // failed delete does not keep the unsaved edits.
    dw_1->Retrieve();
}

}  // namespace sysmanager
