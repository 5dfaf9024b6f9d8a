/*
 * Edits one waiter row at a time through a data window. The text passed on opening decides the
 * mode: empty starts a new row, a waiter number loads that waiter. While the name is typed its
 * initials are filled in, and save() then checks the row, writes it in one unit of work and, on
 * success, puts up a fresh row. So a change is followed by an empty row for adding, and the row's
 * status, not the opening mode, decides which checks apply.
 */
#include "sysmanager/w_sys_employee_setting_add.h"

#include "corefun/dbcs_text.h"
#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tableservice/grid_definition.h"
#include "widgets/w_code_table.h"

namespace sysmanager {

namespace {

using tableservice::GridColumn;

// The select takes the waiter number as its argument "no", which the open handler supplies through
// Retrieve when changing a waiter.
void registerForm() {
    tableservice::ensureDefinition(
        "d_sys_waiter_edit",
        tableservice::gridDefinition({GridColumn("员工编号", "char(20)", "waiter.员工编号", "员工编号", 360, true, true),
                                      GridColumn("姓名", "char(40)", "waiter.姓名", "姓名", 400, true),
                                      GridColumn("服务等级", "char(40)", "waiter.服务等级", "服务等级", 400, true),
                                      GridColumn("简音", "char(20)", "waiter.简音", "简音", 300, true)},
                                     "select \"员工编号\", \"姓名\", \"服务等级\", \"简音\" from waiter where \"员工编号\" = :no",
                                     "((\"no\", string))", "waiter"));
}

// The column name is pasted into the statement and must therefore be a fixed name from the code;
// the value travels as a parameter.
long countOf(const char* column, const rt::Value& v) {
    rt::Value n = rt::Value(0L);
    corefun::sqlca().selectInto(std::string("select count(*) from waiter where \"") + column + "\" = ?", {&n}, {v});
    return n.isNull() ? 0 : n.toLong();
}

}  // namespace

w_sys_employee_setting_add::w_sys_employee_setting_add() {
    declareClass("w_sys_employee_setting_add");
    registerForm();
    setTitle("服务员资料");
    resize(2000, 1100);
    setBannerTitle("服务员资料");
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(60, 300);
    dw_1->resize(1860, 400);
    dw_1->SetDataObject("d_sys_waiter_edit");
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->move(500, 820);
    cb_5->resize(500, 100);
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("关闭");
    cb_6->move(1100, 820);
    cb_6->resize(320, 100);
    handleFrameKeys(cb_5);

    on("open", [this](rt::EventArgs&) {
        parm_ = rt::message().stringParm;
        dw_1->SetTransObject(corefun::SQLCA());
        if (parm_.empty()) {
            newRow();
            cb_5->setText(kWaiterAddCaption);
        } else {
            dw_1->Retrieve({rt::Value(parm_)});
            cb_5->setText(kWaiterChangeCaption);
        }
        return 0L;
    });
    dw_1->on("editchanged", [this](rt::EventArgs& a) {
        // Column 2 is the name, second in the definition above. The initials come from the text
        // being typed, which is not yet in the row, and each further edit of the name overwrites
        // them.
        if (a.argLong(1) != 2) return 0L;
        const long row = dw_1->GetRow();
        if (row >= 1) dw_1->SetItem(row, "简音", rt::Value(corefun::get_py(a.argString(2))));
        return 0L;
    });
    // A refused write is told after the rollback, in the dialog's own words.
    dw_1->on("dberror", [](rt::EventArgs&) { return 1L; });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // Closing uses the same save() as the button, so an entry saved on the way out meets the same
    // checks.
    corefun::saveListBeforeClosing(*this, *dw_1, [this] { save(); });
}

// Reset must come first, or it would throw away the inserted row. It empties the buffer without
// deleting from the database, and InsertRow(0) appends, so the new row is number 1.
void w_sys_employee_setting_add::newRow() {
    dw_1->Reset();
    dw_1->InsertRow(0);
    dw_1->SetRow(1);
    dw_1->SetColumn("员工编号");
}

void w_sys_employee_setting_add::save() {
    // Moves the text still in the edit field into the row; without it the checks and the update
    // would miss the last field typed.
    dw_1->AcceptText();
    const long row = dw_1->GetRow();
    if (row < 1) return;
    const rt::Value no = dw_1->GetItem(row, "员工编号");
    const rt::Value name = dw_1->GetItem(row, "姓名");
    if (name.isNull() || name.toString().empty()) {
        rt::messageBox("提示", "姓名不能为空，请填写<姓名>再登记!.....", rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    if (no.isNull() || no.toString().empty()) {
        rt::messageBox("提示", "员工编号不能为空，请填写<员工编号>再登记!.....", rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    // The grade is held by its name: one of the waiter grades, or none.
    if (!widgets::listedNamesPass(*dw_1, {{"服务等级", "waiter_grade", "服务员等级", "服务等级"}})) return;
    // Every new row is checked, also the next one typed after a change was saved.
    const auto status = dw_1->GetItemStatus(row, 0);
    // Just new rows are checked for duplicates. A loaded waiter is already in the table, so
    // changing the grade of number 7 would count one row with number 7, his own, and be refused.
    if (status == rt::dw::RowStatus::New || status == rt::dw::RowStatus::NewModified) {
        if (countOf("姓名", name) > 0) {
            rt::messageBox("提示", "姓名重复，请重新输入，如果确有同名请录入时候 区分开！", rt::Icon::Information,
                           rt::Buttons::OK, 1);
            return;
        }
        if (countOf("员工编号", no) > 0) {
            rt::messageBox("提示", "员工编号重复，请重新输入!", rt::Icon::Information, rt::Buttons::OK, 1);
            return;
        }
    }
    bool saved = false;
    {
        rt::sql::UnitOfWork unit(corefun::sqlca());
        // The commit is reached only if the unit started and the update returned 1. The block
        // around it ends the unit before the success message waits for the user.
        saved = unit.ok() && dw_1->Update() == 1 && unit.commit() == 0;
        if (!saved) corefun::failUnitSaying(unit, "数据", "数据保存失败！", rt::Icon::Information);
    }
    if (saved) {
        rt::messageBox("数据", "数据保存成功！", rt::Icon::Information, rt::Buttons::OK, 1);
        dw_1->SetTransObject(corefun::SQLCA());
        newRow();
    }
    // The set-up window may not be open, in which case there is no list to refresh.
    if (rt::Window* setup = rt::app().findWindow("w_sys_employee_setting")) setup->triggerEvent("ue_retrieve_waiters");
}

}  // namespace sysmanager
