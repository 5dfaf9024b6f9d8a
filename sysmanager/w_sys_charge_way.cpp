/*
 * Shows and stores the one flag that says whether details are typed in when a table is opened. The
 * open event reads the flag into the two radio buttons; save turns the buttons back into the flag
 * and writes it to `charge_way_setting`.
 */
#include "sysmanager/w_sys_charge_way.h"

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace sysmanager {

using corefun::sqlca;

w_sys_charge_way::w_sys_charge_way() : w_option_window("开台方式设置") {
    declareClass("w_sys_charge_way");
    rb_1 = place<rt::RadioButton>(*this, "rb_1", "开台时输入开台信息", 200, 380, 1200);
    rb_2 = place<rt::RadioButton>(*this, "rb_2", "开台时不输入开台信息", 200, 520, 1200);
    on("open", [this](rt::EventArgs&) {
        rt::Value flag = rt::Value(std::string());
        sqlca().selectInto("select \"开台方式\" from charge_way_setting", {&flag});
        if (textOf(flag) == "t") rb_1->setChecked(true);
        if (textOf(flag) == "f") rb_2->setChecked(true);
        return 0L;
    });
}

bool w_sys_charge_way::save() {
    std::string flag;
    if (rb_1->checked()) flag = "t";
    if (rb_2->checked()) flag = "f";
    rt::sql::Transaction& tx = sqlca();
    rt::Value rows = rt::Value(0L);
    tx.selectInto("select count(*) from charge_way_setting", {&rows});
    // The table is treated as holding one row: a count of 0 inserts it, and otherwise the update
    // runs without a where clause.
    const bool insert = rows.isNull() || rows.toLong() == 0;
    rt::sql::UnitOfWork unit(tx);
    // A unit that did not start counts as a failed statement, so nothing is executed outside it.
    const long rc = !unit.ok() ? -1
                    : insert   ? tx.execute("insert into charge_way_setting (\"开台方式\") values (?)", {rt::Value(flag)})
                               : tx.execute("update charge_way_setting set \"开台方式\" = ?", {rt::Value(flag)});
    if (rc == -1 || unit.commit() != 0) {
        corefun::failUnit(unit, "错误", "设置保存失败,错误原因:");
        return false;
    }
    // Yes closes the window and No keeps it open; the result is true either way, because the flag
    // is already stored.
    if (rt::messageBox("提示", insert ? "设置保存成功!关闭[Yes]返回[No]?" : "更新设置保存成功!关闭[Yes]返回[No]?",
                       rt::Icon::Question, rt::Buttons::YesNo, 1) == 1)
        rt::close(*this);
    return true;
}

}  // namespace sysmanager
