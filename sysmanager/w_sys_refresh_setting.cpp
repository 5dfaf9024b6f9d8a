/*
 * Shows the stored refresh mode and seconds when the window opens, and replaces them on save. The
 * two radio buttons steer the seconds box: automatic unlocks it, by hand empties and locks it.
 * save() checks the seconds first, then deletes the old setting and inserts the new one inside one
 * unit.
 */
#include "sysmanager/w_sys_refresh_setting.h"

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace sysmanager {

using corefun::sqlca;

w_sys_refresh_setting::w_sys_refresh_setting() : w_option_window("自动刷新设置") {
    declareClass("w_sys_refresh_setting");
    st_4 = place<rt::StaticText>(*this, "st_4", "餐台状态刷新方式：", 100, 320, 700);
    rb_2 = place<rt::RadioButton>(*this, "rb_2", "自动刷新", 200, 450, 500);
    rb_1 = place<rt::RadioButton>(*this, "rb_1", "手动刷新", 800, 450, 500);
    st_2 = place<rt::StaticText>(*this, "st_2", "刷新间隔：", 100, 620, 400);
    em_1 = place<rt::EditMask>(*this, "em_1", nullptr, 500, 610, 300);
    em_1->setMask("####0");  // whole seconds: a 0 typed stays in view to be refused
    corefun::giveMeaning(*em_1, corefun::Figure::RefreshSeconds, "刷新秒数");
    st_1 = place<rt::StaticText>(*this, "st_1", "秒", 820, 620, 100);
    // By hand stands until the open event has read the table, and it remains when the mode read is
    // neither of the two texts.
    rb_1->setChecked(true);
    em_1->setEnabled(false);
    on("open", [this](rt::EventArgs&) {
        rt::Value mode = rt::Value(std::string()), seconds = rt::Value::null(rt::Kind::Long);
        sqlca().selectInto("select \"刷新方式\", \"刷新秒数\" from refresh_setting", {&mode, &seconds});
        if (textOf(mode) == "自动") {
            // A stored automatic setting, say 30 seconds, comes up with its box locked; a click on
            // rb_2 unlocks it for editing.
            rb_2->setChecked(true);
            em_1->setText(textOf(seconds));
            em_1->setEnabled(false);
        } else if (textOf(mode) == "手动") {
            rb_1->setChecked(true);
            em_1->setEnabled(false);
        }
        return 0L;
    });
    rb_2->on("clicked", [this](rt::EventArgs&) {
        em_1->setEnabled(true);
        em_1->setFocus();
        return 0L;
    });
    rb_1->on("clicked", [this](rt::EventArgs&) {
        em_1->setEnabled(false);
        em_1->setText("");
        return 0L;
    });
}

bool w_sys_refresh_setting::save() {
    // Seconds matter only in automatic mode, so a setting by hand passes without them.
    if (rb_2->checked() && rt::trim(em_1->text()).empty()) {
        rt::messageBox("提示", "请输入刷新秒数.", rt::Icon::Question, rt::Buttons::OK, 1);
        em_1->setFocus();
        return false;
    }
    if (rb_2->checked() && !corefun::fieldsPass({em_1})) return false;
    // Turned into a whole number only in the automatic branch below, because the box may be empty
    // by hand.
    const rt::Value seconds = em_1->value();
    rt::sql::Transaction& tx = sqlca();
    // The old setting goes only together with the new one being stored.
    rt::sql::UnitOfWork unit(tx);
    // Only -1 counts as a failure: with no stored row the delete removes nothing and the save goes
    // on.
    if (!unit.ok() || tx.execute("delete from refresh_setting") == -1) {
        corefun::failUnit(unit, "提示", "设置刷新发生错误,错误原因:");
        return false;
    }
    long rc = 0;
    if (rb_1->checked()) rc = tx.execute("insert into refresh_setting (\"刷新方式\", \"刷新秒数\") values ('手动', null)");
    else if (rb_2->checked())
        rc = tx.execute("insert into refresh_setting (\"刷新方式\", \"刷新秒数\") values ('自动', ?)",
                        {rt::Value(seconds.toDecimal().toLong())});
    // After a failed insert the commit is not attempted, so the delete is not committed without
    // its new row.
    if (rc == -1 || unit.commit() != 0) {
        corefun::failUnit(unit, "提示", "设置刷新发生错误,错误原因:");
        return false;
    }
    if (rb_1->checked() || rb_2->checked())
        rt::messageBox("提示", "设置操作成功，请重新进入系统.", rt::Icon::Information, rt::Buttons::OK, 1);
    return true;
}

}  // namespace sysmanager
