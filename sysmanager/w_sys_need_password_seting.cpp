/*
 * Edits five settings, one drop-down each, that are stored as the columns of a single row in
 * password_rule. Opening the window fills the lists through readRules(). Saving asks for
 * confirmation, writes all five values in one unit of work and reads them back, so the lists show
 * what was stored.
 */
#include "sysmanager/w_sys_need_password_seting.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"
#include "runtime/sql/busy_hint.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace sysmanager {

w_sys_need_password_seting::w_sys_need_password_seting() {
    declareClass("w_sys_need_password_seting");
    setTitle("操作密码规则设置");
    resize(1800, 1500);
    // The order here ties everything together by index: the captions, the columns in readRules()
    // and the columns in both statements of save() must match. Index 2, for example, is ddlb_3 and
    // the column 赠单.
    const char* captions[5] = {"挂帐结帐：", "退单结帐：", "赠单结帐：", "签单结帐：", "免费结帐："};
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        st[i] = add<rt::StaticText>("st_" + n);
        st[i]->setText(captions[i]);
        st[i]->setAlignment(rt::Alignment::Right);
        st[i]->move(100, 210 + i * 170);
        st[i]->resize(500, 72);
        ddlb[i] = add<rt::DropDownListBox>("ddlb_" + n);
        ddlb[i]->addItem("需要");
        ddlb[i]->addItem("不需要");
        ddlb[i]->move(640, 200 + i * 170);
        ddlb[i]->resize(600, 400);
        ddlb[i]->setTabOrder(10 * (i + 1));
    }
    cb_9 = add<rt::CommandButton>("cb_9");
    cb_9->setText("保存");
    cb_9->move(500, 1150);
    cb_9->resize(320, 100);
    cb_10 = add<rt::CommandButton>("cb_10");
    cb_10->setText("关闭");
    cb_10->move(900, 1150);
    cb_10->resize(320, 100);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("结帐时是否需要输入操作密码");
    gb_1->move(40, 100);
    gb_1->resize(1700, 950);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        readRules();
        return 0L;
    });
    cb_9->on("clicked", [this](rt::EventArgs&) {
        // A declined question or a failed write returns false, and the entries are then not marked
        // as saved.
        if (save()) entries_.saved();
        return 0L;
    });
    cb_10->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_sys_need_password_seting::readRules() {
    std::array<rt::Value, 5> v;
    std::vector<rt::Value*> into;
    for (auto& x : v) {
        x = rt::Value(std::string());
        into.push_back(&x);
    }
    // When no row can be read the lists are left as they are.
    if (corefun::sqlca().selectInto("select \"挂帐\", \"退单\", \"赠单\", \"签单\", \"免费\" from password_rule", into) != 0)
        return;
    for (int i = 0; i < 5; ++i) {
        const std::string t = v[i].isNull() ? std::string() : v[i].toString();
        // A stored value that is not one of the two choices is shown as plain text, so it stays
        // visible and is written back unchanged unless the user picks another.
        if (ddlb[i]->selectItem(t) < 1) ddlb[i]->setText(t);
    }
}

bool w_sys_need_password_seting::save() {
    if (rt::messageBox("提示", "您确认操作正确,保留此次设置吗?", rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return false;
    std::vector<rt::Value> values;
    for (auto* d : ddlb) values.emplace_back(d->text());
    rt::sql::Transaction& tx = corefun::sqlca();
    constexpr const char* kFailed = "设置操作失败,失败原因:\"";
    rt::sql::UnitOfWork unit(tx);
    // There is no where clause because the table is used as one row. Code 100 means that the
    // update found no row, and a unit that did not start counts as -1.
    long rc = unit.ok() ? tx.execute("update password_rule set \"挂帐\" = ?, \"退单\" = ?, \"赠单\" = ?, \"签单\" = ?, \"免费\" = ?",
                                     values)
                        : -1;
    // The rules' row may be missing (an old database): the save writes it rather than reporting a success.
    if (rc == 100)
        rc = tx.execute("insert into password_rule (\"挂帐\", \"退单\", \"赠单\", \"签单\", \"免费\") values (?, ?, ?, ?, ?)",
                        values);
    if (rc == -1 || unit.commit() != 0) {
        // The error code is read before the rollback, which runs on the same transaction and could
        // replace it; the hint added to the message depends on it.
        const long code = tx.SQLDBCode;
        std::string reason = unit.rollback();
        rt::messageBox("错误", rt::sql::withBusyHint(kFailed + reason + "\"返回.", code), rt::Icon::StopSign,
                       rt::Buttons::OK, 1);
        return false;
    }
    rt::messageBox("提示", "设置操作成功!", rt::Icon::Information, rt::Buttons::OK, 1);
    readRules();
    return true;
}

}  // namespace sysmanager
