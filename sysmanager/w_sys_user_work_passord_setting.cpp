/*
 * Builds the window that changes one operation password at a time and runs the change. The checked
 * radio button picks the kind, and its index picks the column of `operation_password`, so buttons
 * and column list must keep the same order. Enter leads from the current password to the new one
 * and its repeat, then into save(). Both Enter there and the save button go through
 * wf_check_passwords(), which repeats the check of the current password before anything is
 * written.
 */
#include "sysmanager/w_sys_user_work_passord_setting.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/password_column.h"
#include "corefun/window_utils.h"
#include "runtime/core/graphic.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "sysmanager/operation_password_defaults.h"

namespace sysmanager {

namespace {

// Strips spaces only, not tabs or line ends. For "  ab " the first other character is at 2 and the
// last at 3, so two characters are kept; a text of spaces alone gives an empty string.
std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

w_sys_user_work_passord_setting::w_sys_user_work_passord_setting() {
    declareClass("w_sys_user_work_passord_setting");
    setTitle("操作密码设置");
    resize(2000, 1500);
    const char* captions[5] = {"挂帐密码", "退单密码", "赠单密码", "签单密码", "免费密码"};
    for (int i = 0; i < 5; ++i) {
        rb[i] = add<rt::RadioButton>("rb_" + std::to_string(i + 1));
        rb[i]->setText(captions[i]);
        // Steps of 360 put the five buttons at 100, 460, 820, 1180 and 1540; the last ends at
        // 1880, inside the frame gb_2, which ends at 1920.
        rb[i]->move(100 + i * 360, 150);
        rb[i]->resize(340, 72);
    }
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(60, 300);
    gb_1->resize(1860, 700);
    auto row = [this](const char* stName, const char* label, const char* sleName, int y, int tab) {
        auto* s = add<rt::StaticText>(stName);
        s->setText(label);
        s->setAlignment(rt::Alignment::Right);
        // The label sits 10 below the top of its box, so a row at 420 has its label at 430.
        s->move(150, y + 10);
        s->resize(500, 72);
        auto* e = add<rt::SingleLineEdit>(sleName);
        e->setPassword(true);
        e->move(680, y);
        e->resize(800, 88);
        e->setTabOrder(tab);
        return std::pair{s, e};
    };
    std::tie(st_1, sle_1) = row("st_1", "原密码：", "sle_1", 420, 10);
    std::tie(st_2, sle_2) = row("st_2", "新密码：", "sle_2", 600, 20);
    std::tie(st_3, sle_3) = row("st_3", "确认新密码：", "sle_3", 780, 30);
    cb_6 = add<rt::CommandButton>("cb_6");
    cb_6->setText("保存");
    cb_6->move(600, 1150);
    cb_6->resize(320, 100);
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("关闭");
    cb_5->move(1000, 1150);
    cb_5->resize(320, 100);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(60, 80);
    gb_2->resize(1860, 180);
    rb[0]->setChecked(true);
    // Set by hand because the click handlers are attached further down, so choose() has not run
    // for the first kind.
    gb_1->setText("挂帐密码:");

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        return 0L;
    });
    for (int i = 0; i < 5; ++i)
        rb[i]->on("clicked", [this, i](rt::EventArgs&) {
            choose(i);
            return 0L;
        });
    // An early check on Enter, so that a wrong current password is refused before a new one is
    // typed. An unreadable one has already shown its message in checkCurrent(), so nothing more is
    // said here.
    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        const Check check = checkCurrent(sle_1->text());
        if (check == Check::Unreadable) return 1L;
        if (check == Check::Wrong) {
            const int k = selectedKind();
            // Changes the wording alone: 挂帐 and 免费 ask for the right password again, the others
            // say the operation cannot go on. The refusal itself is the same.
            const bool askAgain = k == 0 || k == 4;
            rt::messageBox("错误", refusal(askAgain ? "不正确,请输入正确的密码,!" : "不正确,不能执行此操作,确定返回!"),
                           rt::Icon::StopSign, rt::Buttons::OK, 1);
            sle_1->selectText(1, static_cast<int>(sle_1->text().size()));
            return 1L;
        }
        sle_2->setFocus();
        return 1L;
    });
    sle_2->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        sle_3->setFocus();
        return 1L;
    });
    sle_3->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        if (sle_3->text() != sle_2->text()) {
            rt::messageBox("提示", "新密码,确认密码两次输入不一致,请重新输入!", rt::Icon::Information, rt::Buttons::OK, 1);
            sle_2->setFocus();
            sle_2->selectText(1, static_cast<int>(sle_2->text().size()));
            return 1L;
        }
        // The focus moves before save() runs, because save() may put it on another box or close
        // the window.
        cb_6->setFocus();
        save();
        return 1L;
    });
    cb_6->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

// The index serves both `rb` and kOperationPasswordColumns. With no button checked it falls back
// to 0, 挂帐, so the result is a valid index in either case.
int w_sys_user_work_passord_setting::selectedKind() const {
    for (int i = 0; i < 5; ++i)
        if (rb[i]->checked()) return i;
    return 0;
}

std::string w_sys_user_work_passord_setting::caption() const { return rb[selectedKind()]->text(); }

// Whatever was typed belonged to the kind chosen before, so all three boxes are emptied before the
// frame takes the new kind's name.
void w_sys_user_work_passord_setting::choose(int kind) {
    sle_1->setText("");
    sle_2->setText("");
    sle_3->setText("");
    gb_1->setText(std::string(kOperationPasswordColumns[kind]) + ":");
    sle_1->setFocus();
}

// Decides only whether refusal() adds the hint about the default. Whether a password is accepted
// rests on the separate read in checkCurrent(), which tells a failed read from an empty column.
bool w_sys_user_work_passord_setting::kindHasNone() {
    rt::Value stored = rt::Value::null(rt::Kind::String);
    corefun::sqlca().selectInto("select \"" + std::string(kOperationPasswordColumns[selectedKind()]) +
                                    "\" from operation_password",
                                {&stored});
    return stored.isNull() || stored.toString().empty();
}

// A kind without a password yet is opened by the installation's default: the refusal says where it is set.
std::string w_sys_user_work_passord_setting::refusal(const std::string& tail) {
    std::string text = "输入原" + caption() + tail;
    if (kindHasNone())
        text += "\n" + caption() + "尚未设置,原密码为程序目录下 " +
                defaultOperationPasswordPlace(kOperationPasswordColumns[selectedKind()]) + " 的值.";
    return text;
}

// One rule for both checks: the stored password through the password helper (a legacy plain 签单 or 免费
// value also as its trimmed text); while the kind has none, the installation's default for it. A read that
// fails refuses: taking it for "none set" would let the default replace the real password.
w_sys_user_work_passord_setting::Check w_sys_user_work_passord_setting::checkCurrent(const std::string& typed) {
    const int k = selectedKind();
    // The column name is joined into the statement since a name cannot be a bound parameter; it
    // comes from the fixed list, not from typed text.
    const std::string column = kOperationPasswordColumns[k];
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::Value stored = rt::Value::null(rt::Kind::String);
    if (tx.selectInto("select \"" + column + "\" from operation_password", {&stored}) == -1) {
        rt::messageBox("错误", "读取原" + caption() + "失败,不能执行此操作,错误原因:" + corefun::dbFailureText(tx),
                       rt::Icon::StopSign, rt::Buttons::OK, 1);
        return Check::Unreadable;
    }
    // A column that is null and one that holds an empty text both count as no password set.
    const bool none = stored.isNull() || stored.toString().empty();
    if (none) {
        const std::string fallback = defaultOperationPassword(column);
        // An empty default matches nothing, so a kind with neither a password nor a default cannot
        // be changed here, even by typing nothing.
        return !fallback.empty() && rt::secretsEqual(typed, fallback) ? Check::Matches : Check::Wrong;
    }
    if (rt::verifyPassword(typed, stored)) return Check::Matches;
    const std::string s = stored.toString();
    // Index 3 is 签单 and 4 is 免费. A plain stored "12 " is trimmed to "12" and matches a typed "12".
    // A stored hash is kept out of this comparison, otherwise typing the hash text itself would
    // pass.
    const bool legacy = (k == 3 || k == 4) && !rt::isPasswordHash(s) && rt::secretsEqual(typed, trimmed(s));
    return legacy ? Check::Matches : Check::Wrong;
}

// Returns 1 only when every check passes, else 0 after a message. The current password is judged
// before the new one is looked at, and the length limit before the repeat. Nothing is written
// here.
int w_sys_user_work_passord_setting::wf_check_passwords() {
    if (sle_1->text().empty()) {
        rt::messageBox("提示", "请输入原密码.", rt::Icon::Information, rt::Buttons::OK, 1);
        sle_1->setFocus();
        return 0;
    }
    const Check check = checkCurrent(sle_1->text());
    if (check == Check::Unreadable) return 0;
    if (check == Check::Wrong) {
        rt::messageBox("错误", refusal("不正确,不能执行此操作,确定返回!"), rt::Icon::StopSign, rt::Buttons::OK, 1);
        sle_1->selectText(1, static_cast<int>(sle_1->text().size()));
        return 0;
    }
    if (sle_2->text().empty()) {
        rt::messageBox("提示", "请输入新密码.", rt::Icon::Information, rt::Buttons::OK, 1);
        return 0;
    }
    if (!corefun::passwordFits(sle_2->text())) {
        rt::messageBox("提示", corefun::passwordTooLong("新密码"), rt::Icon::Information, rt::Buttons::OK, 1);
        sle_2->setFocus();
        return 0;
    }
    if (sle_3->text() != sle_2->text()) {
        rt::messageBox("提示", "新密码,确认密码两次输入不一致,请重新输入!", rt::Icon::Information, rt::Buttons::OK, 1);
        // For 签单 and 免费 the user goes back to the new password, for the first three kinds to the
        // current one.
        rt::SingleLineEdit* box = selectedKind() >= 3 ? sle_2 : sle_1;
        box->setFocus();
        box->selectText(1, static_cast<int>(box->text().size()));
        return 0;
    }
    return 1;
}

void w_sys_user_work_passord_setting::save() {
    if (wf_check_passwords() != 1) return;
    const std::string column = kOperationPasswordColumns[selectedKind()];
    rt::sql::Transaction& tx = corefun::sqlca();
    // Without a value to store, the update is skipped and rc becomes -1, which ends in the failure
    // message. The insert below can therefore rely on `stored`, as 100 comes only from an update
    // that ran.
    const std::optional<std::string> stored = corefun::passwordToStore(sle_2->text());
    rt::sql::UnitOfWork unit(tx);
    long rc = unit.ok() && stored
                  ? tx.execute("update operation_password set \"" + column + "\" = ?", {rt::Value(*stored)})
                  : -1;
    // The record's row may be missing (an old database): the save writes it rather than reporting a success.
    if (rc == 100)
        rc = tx.execute("insert into operation_password (\"" + column + "\") values (?)", {rt::Value(*stored)});
    // Covers a unit that did not start, a failed update or insert, and a failed commit. The
    // success question below is reached only after the commit.
    if (rc == -1 || unit.commit() != 0) {
        corefun::failUnit(unit, "错误", "设置" + caption() + "出现错误,错误原因:");
        return;
    }
    // Yes is the first button and answers 1. The return after closing keeps the code below from
    // touching the boxes; any other answer empties them for another change.
    if (rt::messageBox("提示", "修改" + caption() + "成功!,关闭[Yes],返回[No]", rt::Icon::Information, rt::Buttons::YesNo, 1) ==
        1) {
        rt::close(*this);
        return;
    }
    sle_1->setFocus();
    sle_1->setText("");
    sle_2->setText("");
    sle_3->setText("");
}

}  // namespace sysmanager
