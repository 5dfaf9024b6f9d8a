#include "sysmanager/w_desk_options.h"

#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace sysmanager {

namespace {

using corefun::sqlca;

template <class T>
T* place(rt::Window& w, const char* name, const char* text, int x, int y, int width) {
    auto* c = w.add<T>(name);
    if (text) c->setText(text);
    c->move(x, y);
    c->resize(width, 88);
    return c;
}

std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

}  // namespace

// ---- board refresh ----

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
    rb_1->setChecked(true);
    em_1->setEnabled(false);
    on("open", [this](rt::EventArgs&) {
        rt::Value mode = rt::Value(std::string()), seconds = rt::Value::null(rt::Kind::Long);
        sqlca().selectInto("select \"刷新方式\", \"刷新秒数\" from refresh_setting", {&mode, &seconds});
        if (textOf(mode) == "自动") {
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
    if (rb_2->checked() && rt::trim(em_1->text()).empty()) {
        rt::messageBox("提示", "请输入刷新秒数.", rt::Icon::Question, rt::Buttons::OK, 1);
        em_1->setFocus();
        return false;
    }
    if (rb_2->checked() && !corefun::fieldsPass({em_1})) return false;
    const rt::Value seconds = em_1->value();
    rt::sql::Transaction& tx = sqlca();
    // The old setting goes only together with the new one being stored.
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok() || tx.execute("delete from refresh_setting") == -1) {
        corefun::failUnit(unit, "提示", "设置刷新发生错误,错误原因:");
        return false;
    }
    long rc = 0;
    if (rb_1->checked()) rc = tx.execute("insert into refresh_setting (\"刷新方式\", \"刷新秒数\") values ('手动', null)");
    else if (rb_2->checked())
        rc = tx.execute("insert into refresh_setting (\"刷新方式\", \"刷新秒数\") values ('自动', ?)",
                        {rt::Value(seconds.toDecimal().toLong())});
    if (rc == -1 || unit.commit() != 0) {
        corefun::failUnit(unit, "提示", "设置刷新发生错误,错误原因:");
        return false;
    }
    if (rb_1->checked() || rb_2->checked())
        rt::messageBox("提示", "设置操作成功，请重新进入系统.", rt::Icon::Information, rt::Buttons::OK, 1);
    return true;
}

// ---- cancel time limit ----

w_sys_deskclose_setting::w_sys_deskclose_setting() : w_option_window("退台时间设置") {
    declareClass("w_sys_deskclose_setting");
    st_2 = place<rt::StaticText>(*this, "st_2", "开台后可退单时间：", 100, 420, 700);
    em_1 = place<rt::EditMask>(*this, "em_1", nullptr, 800, 410, 300);
    corefun::giveMeaning(*em_1, corefun::Figure::CancelMinutes, "退台时间");
    st_1 = place<rt::StaticText>(*this, "st_1", "分钟", 1120, 420, 200);
    on("open", [this](rt::EventArgs&) {
        rt::Value limit = rt::Value::null(rt::Kind::Long);
        if (sqlca().selectInto("select \"退台时间\" from cancel_limit_setting", {&limit}) == 0) em_1->setText(textOf(limit));
        em_1->setFocus();
        return 0L;
    });
}

bool w_sys_deskclose_setting::save() {
    // An empty box stores no limit; anything else must be a whole number of minutes.
    if (!corefun::fieldsPass({em_1})) return false;
    const rt::Value minutes = em_1->value();
    const rt::Value limit = minutes.isNull() ? rt::Value::null(rt::Kind::Long) : rt::Value(minutes.toDecimal().toLong());
    rt::sql::Transaction& tx = sqlca();
    rt::Value rows = rt::Value(0L);
    tx.selectInto("select count(*) from cancel_limit_setting", {&rows});
    const bool insert = rows.isNull() || rows.toLong() == 0;
    rt::sql::UnitOfWork unit(tx);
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

// ---- table-opening way ----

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
    const bool insert = rows.isNull() || rows.toLong() == 0;
    rt::sql::UnitOfWork unit(tx);
    const long rc = !unit.ok() ? -1
                    : insert   ? tx.execute("insert into charge_way_setting (\"开台方式\") values (?)", {rt::Value(flag)})
                               : tx.execute("update charge_way_setting set \"开台方式\" = ?", {rt::Value(flag)});
    if (rc == -1 || unit.commit() != 0) {
        corefun::failUnit(unit, "错误", "设置保存失败,错误原因:");
        return false;
    }
    if (rt::messageBox("提示", insert ? "设置保存成功!关闭[Yes]返回[No]?" : "更新设置保存成功!关闭[Yes]返回[No]?",
                       rt::Icon::Question, rt::Buttons::YesNo, 1) == 1)
        rt::close(*this);
    return true;
}

}  // namespace sysmanager
