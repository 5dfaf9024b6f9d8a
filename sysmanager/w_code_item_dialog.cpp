/*
 * Runs a small modal form with a code box and a name box, saved as an insert or a rename; table,
 * columns and texts come from the CodeItemMember. Opening sets the mode: with a parameter it loads
 * the stored row and locks its code, without one both boxes stay blank. ok() reads the mode back
 * from the banner, checks the boxes, writes in one unit of work and closes the dialog. A derived
 * dialog can join that unit through carryRename.
 */
#include "sysmanager/w_code_item_dialog.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace sysmanager {

w_code_item_dialog::w_code_item_dialog(CodeItemMember member) : member_(std::move(member)) {
    setWindowType(rt::WindowType::Response);
    resize(1800, 1100);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("编号：");
    st_1->setAlignment(rt::Alignment::Right);
    st_1->move(100, 340);
    st_1->resize(400, 72);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(520, 330);
    sle_1->resize(900, 88);
    sle_1->setTabOrder(10);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("名称：");
    st_2->setAlignment(rt::Alignment::Right);
    st_2->move(100, 500);
    st_2->resize(400, 72);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->move(520, 490);
    sle_2->resize(900, 88);
    sle_2->setTabOrder(20);
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("确定");
    cb_5->move(560, 800);
    cb_5->resize(320, 100);
    cb_5->setTabOrder(30);
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("取消");
    cb_6->move(960, 800);
    cb_6->resize(320, 100);
    cb_6->setTabOrder(40);
    handleFrameKeys(cb_5);

    on("open", [this](rt::EventArgs&) {
        sle_1->setFocus();
        parm_ = rt::message().stringParm;
        if (parm_.empty()) {
            setBannerTitle(member_.titleAdd);
            return 0L;
        }
        rt::Value code = rt::Value(std::string()), name = rt::Value(std::string());
        // Table and column names cannot be bound in SQL, so they are joined in from member_, while
        // the value goes through the placeholder. A parameter of 01 is looked up in the code
        // column with loadByCode, else in the name column.
        corefun::sqlca().selectInto("select \"" + member_.codeColumn + "\", \"" + member_.nameColumn + "\" from " +
                                        member_.record + " where \"" + (member_.loadByCode ? member_.codeColumn : member_.nameColumn) + "\" = ?",
                                    {&code, &name}, {rt::Value(parm_)});
        sle_1->setText(code.isNull() ? std::string() : code.toString());
        sle_2->setText(name.isNull() ? std::string() : name.toString());
        setBannerTitle(member_.titleChange);
        // The update in ok() finds its row by this code, so it must stay as loaded; an edited code
        // would address another row or none.
        sle_1->setEnabled(false);
        return 0L;
    });
    on("close", [this](rt::EventArgs&) {
        for (const auto& [cls, event] : member_.refresh)
            if (rt::Window* w = rt::app().findWindow(cls)) w->triggerEvent(event);
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        ok();
        return 0L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

// By default no other record holds the name, so there is nothing to carry. Any result but 0 from
// an override makes ok() roll back the rename too.
int w_code_item_dialog::carryRename(rt::sql::Transaction&, const std::string&, const std::string&) { return 0; }

void w_code_item_dialog::ok() {
    const std::string code = sle_1->text();
    const std::string name = sle_2->text();
    if (code.empty()) {
        rt::messageBox("提示", member_.emptyCode, rt::Icon::Information, rt::Buttons::OK, 1);
        sle_1->setFocus();
        return;
    }
    if (name.empty()) {
        rt::messageBox("提示", member_.emptyName, rt::Icon::Information, rt::Buttons::OK, 1);
        sle_2->setFocus();
        return;
    }
    rt::sql::Transaction& tx = corefun::sqlca();
    // No field stores the mode, so titleAdd and titleChange must differ: with equal texts a change
    // would run as an insert.
    const bool adding = st_3->text() == member_.titleAdd;
    if (adding) {
        auto taken = [&](const std::string& column, const std::string& value) {
            rt::Value found = rt::Value(std::string());
            tx.selectInto("select \"" + column + "\" from " + member_.record + " where \"" + column + "\" = ?", {&found},
                          {rt::Value(value)});
            return !found.isNull() && !found.toString().empty();
        };
        if (taken(member_.nameColumn, name)) {
            rt::messageBox("抱歉", member_.nameTaken, rt::Icon::Information, rt::Buttons::OK, 1);
            sle_2->setFocus();
            return;
        }
        if (taken(member_.codeColumn, code)) {
            rt::messageBox("抱歉", member_.codeTaken, rt::Icon::Information, rt::Buttons::OK, 1);
            sle_1->setFocus();
            return;
        }
    }
    // Opened only after the checks and their message boxes, so that no transaction waits for the
    // user. If it cannot open, written is false and both writes are skipped.
    rt::sql::UnitOfWork unit(tx);
    bool written = unit.ok();
    if (written && adding) {
        written = tx.execute("insert into " + member_.record + " (\"" + member_.codeColumn + "\", \"" + member_.nameColumn +
                                 "\") values (?, ?)",
                             {rt::Value(code), rt::Value(name)}) != -1;
    } else if (written) {
        // The name the row holds now: what records keyed by the name still carry.
        rt::Value was = rt::Value(std::string());
        // Must come before the update, which overwrites the old name. Renaming A to B gives was =
        // A, then carryRename(tx, A, B).
        tx.selectInto("select \"" + member_.nameColumn + "\" from " + member_.record + " where \"" + member_.codeColumn +
                          "\" = ?",
                      {&was}, {rt::Value(code)});
        written = tx.execute("update " + member_.record + " set \"" + member_.nameColumn + "\" = ? where \"" +
                                 member_.codeColumn + "\" = ?",
                             {rt::Value(name), rt::Value(code)}) != -1 &&
                  (was.isNull() || carryRename(tx, was.toString(), name) == 0);
    }
    // The commit is tried only when the writes succeeded, since || stops at the first true
    // operand.
    if (!written || unit.commit() != 0) {
        corefun::failUnit(unit, "错误", member_.failed);
        rt::close(*this);
        return;
    }
    rt::messageBox("提醒", adding ? member_.added : member_.updated, rt::Icon::Information, rt::Buttons::OK, 1);
    rt::close(*this);
}

}  // namespace sysmanager
