/*
 * Replaces the password of the logged-in operator after a chain of checks. The OK button and F5
 * both end in ok(), which stops an empty old password before the database is asked, then hands
 * over to wf_change_password(). That method takes its input straight from the three edit boxes,
 * refuses at the first check that fails, and writes only when none did. A refused entry leaves the
 * window open for another try; a successful change closes it.
 */
#include "sysadmin/w_change_password.h"

#include "corefun/globals.h"
#include "corefun/password_column.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "sysadmin/user_records.h"
#include "runtime/sql/unit_of_work.h"
#include "corefun/fail_unit.h"

namespace sysadmin {

namespace {

using corefun::sqlca;

}  // namespace

w_change_password::w_change_password() {
    declareClass("w_change_password");
    setTitle("更换口令");
    setWindowType(rt::WindowType::Main);
    setCenter(true);
    resize(1800, 1100);

    st_4 = addHint("st_4", "请输入原口令，再输入两次新口令");
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(80, 260);
    gb_1->resize(1640, 520);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("原 口 令：");
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("新 口 令：");
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText("确认新口令：");
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_3 = add<rt::SingleLineEdit>("sle_3");
    int y = 330;
    int order = 10;
    rt::StaticText* labels[] = {st_1, st_2, st_3};
    rt::SingleLineEdit* boxes[] = {sle_1, sle_2, sle_3};
    // Rows stand 140 apart: y is 330, 470, 610 with tab orders 10, 20, 30, so the boxes come
    // before the buttons at 40 and 50. A label starts 10 lower than its box and is 10 shorter, so
    // both end at the same height.
    for (int i = 0; i < 3; ++i, y += 140, order += 10) {
        labels[i]->move(200, y + 10);
        labels[i]->resize(400, 80);
        boxes[i]->move(640, y);
        boxes[i]->resize(800, 90);
        boxes[i]->setPassword(true);
        boxes[i]->setTabOrder(order);
    }
    gb_4 = add<rt::GroupBox>("gb_4");
    gb_4->move(80, 800);
    gb_4->resize(1640, 20);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("确定");
    cb_3->setDefault(true);
    cb_3->setTabOrder(40);
    cb_3->move(900, 880);
    cb_3->resize(350, 100);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("取消");
    cb_2->setTabOrder(50);
    cb_2->move(1300, 880);
    cb_2->resize(350, 100);

    on("open", [this](rt::EventArgs&) {
        sle_1->setFocus();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        ok();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    on("key", [this](rt::EventArgs& a) {
        const long key = a.argLong(0);
        if (key == rt::KeyEscape) {
            rt::close(*this);
            return 1L;
        }
        // F5 raises the button's own event, so it runs the same checks as a click.
        if (key == rt::KeyF5) {
            cb_3->triggerEvent("clicked");
            return 1L;
        }
        return 0L;
    });
}

void w_change_password::ok() {
    if (sle_1->text().empty()) {
        rt::messageBox(kOldPasswordEmptyTitle, kOldPasswordEmpty, rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    wf_change_password();
}

void w_change_password::wf_change_password() {
    rt::sql::Transaction& tx = sqlca();
    // One copy of the id serves the check, the update and the log line, so all three concern the
    // same user.
    const std::string userId = corefun::globals().g_operator.user_id;
    // Read at every try: a missing row or a null value never matches.
    if (!checkUserPassword(tx, userId, sle_1->text())) {
        rt::messageBox(kPasswordInfoTitle, kOldPasswordWrong, rt::Icon::Information, rt::Buttons::OK, 1);
        sle_1->setFocus();
        return;
    }
    if (sle_2->text().empty()) {
        sle_3->setText("");
        rt::messageBox(kPasswordInfoTitle, kNewPasswordEmpty, rt::Icon::Information, rt::Buttons::OK, 1);
        sle_2->setFocus();
        return;
    }
    // It is unknown which of the two was mistyped, so both are cleared and typing starts again at
    // the first.
    if (sle_2->text() != sle_3->text()) {
        sle_2->setText("");
        sle_3->setText("");
        rt::messageBox(kPasswordInfoTitle, kNewPasswordsDiffer, rt::Icon::Information, rt::Buttons::OK, 1);
        sle_2->setFocus();
        return;
    }
    // Both boxes hold the same text by now, so either could be read. This comes before the unit
    // opens: a password too long to store is refused with no unit of work begun.
    const std::optional<std::string> stored = corefun::passwordToStore(sle_3->text());
    if (!stored) {
        rt::messageBox(kPasswordInfoTitle, corefun::passwordTooLong("新口令"), rt::Icon::Information, rt::Buttons::OK, 1);
        sle_2->setFocus();
        return;
    }
    // The new password and its log line are one unit of work.
    rt::sql::UnitOfWork unit(tx);
    // Shared exit of the write steps: a unit that did not open, either statement, or the commit
    // itself.
    auto fail = [&] { return corefun::failUnit(unit, kPasswordInfoTitle, kPasswordChangeFailed); };
    if (!unit.ok()) return (void)fail();
    if (tx.execute("update app_user set u_password = ? where u_id = ?",
                   {rt::Value(*stored), rt::Value(userId)}) != 0)
        return (void)fail();
    if (tx.execute("insert into operation_log (\"操作员\", \"操作时间\", \"操作内容\") values (?, getdate(), ?)",
                   {rt::Value(userId), rt::Value(kPasswordChangeLog)}) != 0)
        return (void)fail();
    if (unit.commit() != 0) return (void)fail();
    // Success is told only once the commit has returned 0.
    rt::messageBox(kPasswordInfoTitle, kPasswordChanged, rt::Icon::Information, rt::Buttons::OK, 1);
    rt::close(*this);
}

}  // namespace sysadmin
