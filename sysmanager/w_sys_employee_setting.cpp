/*
 * Shows the waiter grades and the waiters side by side and lets the user filter, edit and delete
 * them. A click on a list stores the row number and its key in members, and the buttons work from
 * those members, not from the list's current row. The edit dialogs write the data themselves and
 * raise an event here that reads the list again. Deletes run here: the questions and the check for
 * serving waiters come first, then one unit of work, then a fresh read. Reloading the grade list
 * resets the remembered row numbers, so a new click is needed.
 */
#include "sysmanager/w_sys_employee_setting.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "sysmanager/waiter_records.h"
#include "sysmanager/w_sys_desk_setting.h"
#include "widgets/grid_definition.h"

namespace sysmanager {

namespace {

using corefun::sqlca;
using widgets::GridColumn;

// Must run before the constructor's SetDataObject calls, which refer to these two definitions by
// name.
void registerLists() {
    widgets::ensureDefinition(
        "d_sys_waiter_grades",
        widgets::gridDefinition({GridColumn("等级编号", "char(20)", "waiter_grade.等级编号", "等级编号", 300, false, true),
                                      GridColumn("服务员等级", "char(40)", "waiter_grade.服务员等级", "服务员等级", 500)},
                                     "select \"等级编号\", \"服务员等级\" from waiter_grade order by \"等级编号\""));
    widgets::ensureDefinition(
        "d_sys_waiters",
        widgets::gridDefinition({GridColumn("员工编号", "char(20)", "waiter.员工编号", "员工编号", 360, false, true),
                                      GridColumn("姓名", "char(40)", "waiter.姓名", "姓名", 400),
                                      GridColumn("服务等级", "char(40)", "waiter.服务等级", "服务等级", 400),
                                      GridColumn("简音", "char(20)", "waiter.简音", "简音", 300)},
                                     "select \"员工编号\", \"姓名\", \"服务等级\", \"简音\" from waiter order by \"员工编号\""));
}

// The width is fixed at 330, so the callers' steps of 340 within a group, as from 60 to 400, leave
// a gap of 10.
rt::CommandButton* button(rt::Window& w, const char* name, const char* text, int x, int y) {
    auto* b = w.add<rt::CommandButton>(name);
    b->setText(text);
    b->move(x, y);
    b->resize(330, 100);
    return b;
}

}  // namespace

w_sys_employee_setting::w_sys_employee_setting() {
    declareClass("w_sys_employee_setting");
    registerLists();
    setTitle("服务人员设置");
    resize(3000, 2000);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(60, 160);
    dw_1->resize(900, 1560);
    dw_1->SetDataObject("d_sys_waiter_grades");
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->move(1020, 280);
    dw_2->resize(1900, 1440);
    dw_2->SetDataObject("d_sys_waiters");
    ddplb_1 = add<rt::DropDownListBox>("ddplb_1");
    ddplb_1->move(1020, 160);
    ddplb_1->resize(700, 500);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(1780, 160);
    sle_1->resize(500, 88);
    cb_1 = button(*this, "cb_1", "增加等级", 60, 1780);
    cb_2 = button(*this, "cb_2", "修改等级", 400, 1780);
    cb_3 = button(*this, "cb_3", "删除等级", 740, 1780);
    cb_5 = button(*this, "cb_5", "增加服务员", 1120, 1780);
    cb_6 = button(*this, "cb_6", "修改服务员", 1460, 1780);
    cb_7 = button(*this, "cb_7", "删除服务员", 1800, 1780);
    cb_8 = button(*this, "cb_8", "关闭", 2500, 1780);
    // The frame names the two filters above the waiter list: the grade list and the pinyin search box.
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("按等级 / 简音查找服务员");
    gb_1->move(1000, 80);
    gb_1->resize(1320, 190);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        for (rt::dw::DataWindow* dw : {dw_1, dw_2}) {
            // The transaction has to be set before Retrieve, which reads through it. The lists are
            // then made read-only, because changes go through the dialogs.
            dw->SetTransObject(corefun::SQLCA());
            dw->Retrieve();
            dw->Modify("datawindow.readonly=true");
        }
        wf_load_grade_list();
        return 0L;
    });
    on("ue_retrieve_grades", [this](rt::EventArgs&) {
        dw_1->Retrieve();
        return 0L;
    });
    on("ue_retrieve_waiters", [this](rt::EventArgs&) {
        dw_2->Retrieve();
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        // A click that hits no row leaves the earlier choice standing, so the buttons still act on
        // that one.
        if (row < 1 || row > dw_1->RowCount()) return 0L;
        is_grade_code = dw_1->GetItemString(row, "等级编号");
        is_grade_name = dw_1->GetItemString(row, "服务员等级");
        ii_grade_row = row;
        return 0L;
    });
    dw_2->on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        if (row < 1 || row > dw_2->RowCount()) return 0L;
        ii_waiter_row = row;
        // The number is the key for editing and deleting; the name is kept as well because
        // deleteWaiter() looks up the service state by name.
        is_waiter_no = dw_2->GetItemString(row, "员工编号");
        is_waiter_name = dw_2->GetItemString(row, "姓名");
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs&) {
        rt::openWithParm("w_sys_employee_type_setting", rt::Parm(is_grade_code));
        return 0L;
    });
    dw_2->on("doubleclicked", [this](rt::EventArgs&) {
        // Passes the number kept by the clicked handler. If none is kept the text is empty, and
        // the dialog then starts with a new waiter.
        rt::openWithParm("w_sys_employee_setting_add", rt::Parm(is_waiter_no));
        return 0L;
    });
    cb_1->on("clicked", [](rt::EventArgs&) {
        rt::open("w_sys_employee_type_setting");
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        // Both tests are needed to keep this button from opening the dialog in its add mode, which
        // is what an empty code would mean.
        if (ii_grade_row > 0 && !is_grade_code.empty()) rt::openWithParm("w_sys_employee_type_setting", rt::Parm(is_grade_code));
        return 0L;
    });
    cb_5->on("clicked", [](rt::EventArgs&) {
        rt::open("w_sys_employee_setting_add");
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        if (ii_waiter_row > 0 && !is_waiter_no.empty()) rt::openWithParm("w_sys_employee_setting_add", rt::Parm(is_waiter_no));
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        deleteGrade();
        return 0L;
    });
    cb_7->on("clicked", [this](rt::EventArgs&) {
        deleteWaiter();
        return 0L;
    });
    cb_8->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    ddplb_1->on("selectionchanged", [this](rt::EventArgs& a) {
        if (a.argLong(0) < 1) return 0L;
        if (ddplb_1->text() == kAllWaiters) {
            // The empty filter has to be applied with Filter() before it shows; Retrieve then also
            // picks up waiters changed in the database since the last read.
            dw_2->SetFilter("");
            dw_2->Filter();
            dw_2->Retrieve();
        } else {
            // Narrowing to a grade works on the rows already loaded, without a new read. The grade
            // name is quoted so that a quote mark inside it cannot break the expression.
            dw_2->SetFilter("服务等级 = " + rt::dw::quoteLiteral(ddplb_1->text()));
            dw_2->Filter();
        }
        return 0L;
    });
    sle_1->on("editchanged", [this](rt::EventArgs&) {
        search();
        return 0L;
    });
}

// Rebuilds the drop-down from the database in the order of the grade codes and forgets the current
// choices. It runs on opening and after a grade is deleted, when the remembered code may no longer
// exist.
void w_sys_employee_setting::wf_load_grade_list() {
    ddplb_1->reset();
    rt::sql::Cursor cursor = sqlca().open("select \"服务员等级\" from waiter_grade order by \"等级编号\"");
    // If the cursor did not open, the loop is skipped and the drop-down holds just the entry for
    // all waiters.
    while (cursor.isOpen() && cursor.next()) {
        const rt::Value name = cursor.get(0, rt::Kind::String);
        ddplb_1->addItem(name.isNull() ? std::string() : name.toString());
    }
    cursor.close();
    ddplb_1->addItem(kAllWaiters);
    ddplb_1->setText(kAllWaiters);
    // Row 0 means nothing chosen: the change and delete buttons test for it and do nothing until a
    // row is clicked again.
    ii_grade_row = 0;
    ii_waiter_row = 0;
    is_grade_code.clear();
    is_grade_name.clear();
    is_waiter_no.clear();
}

// Runs on each edit of the search box. It replaces the filter set by the drop-down, so the two
// ways of narrowing do not add up: after choosing a grade, typing initials searches all loaded
// waiters.
void w_sys_employee_setting::search() {
    std::string typed = sle_1->text();
    // The filter compares with capitals: typing "wx" gives "WX", which keeps a waiter with the
    // initials "WX" and also one with "AWXB", because pos finds the text at any place. Characters
    // outside a to z stay as typed.
    std::string upper = typed;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The typed text is a literal inside the pattern: it cannot change the expression.
    dw_2->SetFilter(upper.empty() ? std::string() : "pos(简音, " + rt::dw::quoteLiteral(upper) + ") > 0");
    dw_2->Filter();
    rt::Value grade = rt::Value(std::string());
    // Shows the grade of the first match by waiter number in the drop-down. This is just a display
    // of that grade, the list keeps the initials filter; with no match or a null grade the
    // drop-down text stays.
    if (sqlca().selectInto("select \"服务等级\" from waiter where \"简音\" like ? order by \"员工编号\" limit 1", {&grade},
                           {rt::Value("%" + typed + "%")}) == 0 &&
        !grade.isNull())
        ddplb_1->setText(grade.toString());
}

// Deletes the clicked grade with everything that depends on it. All questions are asked before the
// unit of work starts, so no transaction stays open while a message box waits for an answer.
void w_sys_employee_setting::deleteGrade() {
    if (ii_grade_row <= 0) return;
    if (rt::messageBox("删除提示", kDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;
    rt::sql::Transaction& tx = sqlca();
    rt::Value waiters = rt::Value(0L);
    // Waiters refer to their grade by name, not by code, so the name kept from the click is what
    // finds them.
    tx.selectInto("select count(*) from waiter where \"服务等级\" = ?", {&waiters}, {rt::Value(is_grade_name)});
    if (!waiters.isNull() && waiters.toLong() > 0) {
        if (rt::messageBox("操作提示", "所要删除的服务类别含有服务生信息,若执行此次操作相关服务生信息将删除.是否要继续?",
                           rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
            return;
        // The names are collected and the cursor closed before the states are looked up, so those
        // queries do not run while this one is still being read.
        rt::sql::Cursor c = tx.open("select \"姓名\" from waiter where \"服务等级\" = ?", {rt::Value(is_grade_name)});
        std::vector<std::string> names;
        while (c.isOpen() && c.next()) names.push_back(c.get(0, rt::Kind::String).toString());
        c.close();
        // One waiter in state "1" is enough to refuse the whole delete, and since nothing has been
        // written yet a plain return is sufficient.
        for (const std::string& n : names)
            if (waiterServiceState(tx, n) == "1") {
                rt::messageBox("提示", "该服务生等级不能删除,原因:该服务生等级内含有的服务生目前正在服务,请停止服务后再删除.",
                               rt::Icon::Question, rt::Buttons::OK, 1);
                return;
            }
    }
    // The waiters of the grade, its commission rates and the grade go together.
    rt::sql::UnitOfWork unit(tx);
    // The tests run from left to right and stop at the first failure, so no later delete is tried
    // after one has failed. Deleting no rows is not a failure: a grade without waiters or rates
    // passes.
    if (!unit.ok() || tx.execute("delete from waiter where \"服务等级\" = ?", {rt::Value(is_grade_name)}) == -1 ||
        tx.execute("delete from commission_rate where \"服务等级\" = ?", {rt::Value(is_grade_name)}) == -1) {
        corefun::failUnit(unit, "错误提示", "删除失败!");
        return;
    }
    // The grade itself goes last and by its code. Until the commit returns 0 none of the three
    // deletes is final, so a failure here also undoes the waiters and rates.
    if (tx.execute("delete from waiter_grade where \"等级编号\" = ?", {rt::Value(is_grade_code)}) == -1 ||
        unit.commit() != 0) {
        corefun::failUnit(unit, "错误", kDeleteFailed);
        return;
    }
    rt::messageBox("操作成功", kDeleted, rt::Icon::Information, rt::Buttons::OK, 1);
    // Both lists are read again because waiters may have gone with the grade; the drop-down is
    // rebuilt to lose the deleted name.
    dw_1->Retrieve();
    dw_2->Retrieve();
    wf_load_grade_list();
}

// Deletes the clicked waiter by number. The service state is checked before the question, so the
// user is not asked to confirm a delete that would be refused.
void w_sys_employee_setting::deleteWaiter() {
    if (ii_waiter_row <= 0) return;
    rt::sql::Transaction& tx = sqlca();
    if (waiterServiceState(tx, is_waiter_name) == "1") {
        rt::messageBox("提示", "该服务生正在服务,取消服务后才能删除.", rt::Icon::Question, rt::Buttons::OK, 1);
        return;
    }
    if (rt::messageBox("删除提示", kDeleteQuestion, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1) return;
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok() || tx.execute("delete from waiter where \"员工编号\" = ?", {rt::Value(is_waiter_no)}) == -1 ||
        unit.commit() != 0) {
        corefun::failUnit(unit, "错误", kDeleteFailed);
        return;
    }
    rt::messageBox("操作成功", kDeleted, rt::Icon::Information, rt::Buttons::OK, 1);
    dw_2->Retrieve();
    // The remembered row now stands for another waiter or none, so it is reset to make a second
    // press do nothing.
    ii_waiter_row = 0;
}

}  // namespace sysmanager
