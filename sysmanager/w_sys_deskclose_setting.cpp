/*
 * Reads and writes the single cancelling limit held in cancel_limit_setting. Opening the window
 * puts the stored minutes in the edit box; save() checks the box, turns its content into a number
 * or null and writes it in one unit of work. The select and the update carry no key, so the table
 * is treated as holding one row, which save() inserts when there is none.
 */
#include "sysmanager/w_sys_deskclose_setting.h"

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace sysmanager {

using corefun::sqlca;

w_sys_deskclose_setting::w_sys_deskclose_setting() : w_option_window("退台时间设置") {
    declareClass("w_sys_deskclose_setting");
    st_2 = place<rt::StaticText>(*this, "st_2", "开台后可退单时间：", 100, 420, 700);
    em_1 = place<rt::EditMask>(*this, "em_1", nullptr, 800, 410, 300);
    corefun::giveMeaning(*em_1, corefun::Figure::CancelMinutes, "退台时间");
    st_1 = place<rt::StaticText>(*this, "st_1", "分钟", 1120, 420, 200);
    on("open", [this](rt::EventArgs&) {
        rt::Value limit = rt::Value::null(rt::Kind::Long);
        // The box is left alone when the read does not return 0, for instance while no limit has
        // been stored yet.
        if (sqlca().selectInto("select \"退台时间\" from cancel_limit_setting", {&limit}) == 0) em_1->setText(textOf(limit));
        em_1->setFocus();
        return 0L;
    });
}

bool w_sys_deskclose_setting::save() {
    // An empty box stores no limit; anything else must be a whole number of minutes.
    if (!corefun::fieldsPass({em_1})) return false;
    const rt::Value minutes = em_1->value();
    // Null is sorted out before the conversion, so an empty box is stored as null and not as 0
    // minutes.
    const rt::Value limit = minutes.isNull() ? rt::Value::null(rt::Kind::Long) : rt::Value(minutes.toDecimal().toLong());
    rt::sql::Transaction& tx = sqlca();
    rt::Value rows = rt::Value(0L);
    tx.selectInto("select count(*) from cancel_limit_setting", {&rows});
    // A count of 0 picks the insert, 1 the update; the same flag later picks the wording of the
    // messages.
    const bool insert = rows.isNull() || rows.toLong() == 0;
    rt::sql::UnitOfWork unit(tx);
    // A unit that did not start gives -1 without running a statement, so it ends in the same
    // failure branch as a refused write.
    const long rc = !unit.ok() ? -1
                    : insert   ? tx.execute("insert into cancel_limit_setting (\"退台时间\") values (?)", {limit})
                               : tx.execute("update cancel_limit_setting set \"退台时间\" = ?", {limit});
    if (rc == -1 || unit.commit() != 0) {
        corefun::failUnit(unit, "提示", insert ? "设置退台时间限制出现错误,错误原因:" : "更新退台时间限制出现错误,错误原因:");
        return false;
    }
    if (rt::messageBox("提示", insert ? "设置退台时间限制成功!\r\n关闭[Yes],取消[No]?" : "更新退台时间限制成功!\r\n关闭[Yes],取消[No]?",
                       rt::Icon::Information, rt::Buttons::YesNo, 1) == 1)
        rt::close(*this);
    return true;
}

}  // namespace sysmanager
