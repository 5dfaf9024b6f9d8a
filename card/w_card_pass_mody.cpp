/*
 * Changes a member card's password in steps driven by the Enter key: card number, present
 * password, new password, repeat. Each step moves the focus on only when its check passes, and the
 * two flags record how far the current card has come. save() tests those flags itself, because the
 * button and Ctrl+E can reach it at any time.
 */
#include "card/w_card_pass_mody.h"

#include <functional>

#include "card/card_account.h"
#include "card/w_member_card_password_stop_change.h"
#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace card {

w_card_pass_mody::w_card_pass_mody() {
    declareClass("w_card_pass_mody");
    setTitle("会员卡密码修改");
    setWindowType(rt::WindowType::Popup);
    setWidth(1600);
    setHeight(900);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("保存(&E)");
    cb_1->setTabOrder(50);
    cb_1->move(700, 680);
    cb_1->resize(380, 110);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭(&X)");
    cb_2->setTabOrder(60);
    cb_2->setCancel(true);  // Esc closes, as the program's other dialogs do
    cb_2->move(1120, 680);
    cb_2->resize(380, 110);
    auto edit = [this](const char* name, int y, int tab, bool password) {
        auto* e = add<rt::SingleLineEdit>(name);
        e->setPassword(password);
        e->setTabOrder(tab);
        e->move(600, y);
        e->resize(850, 90);
        return e;
    };
    sle_1 = edit("sle_1", 200, 20, true);
    sle_2 = edit("sle_2", 340, 30, true);
    sle_3 = edit("sle_3", 480, 40, true);
    sle_4 = edit("sle_4", 60, 10, false);
    auto label = [this](const char* name, const char* text, int y) {
        auto* s = add<rt::StaticText>(name);
        s->setText(text);
        s->move(100, y + 10);
        s->resize(480, 70);
        return s;
    };
    st_1 = label("st_1", "原密码：", 200);
    st_2 = label("st_2", "新密码：", 340);
    st_3 = label("st_3", "确认新密码：", 480);
    st_4 = label("st_4", "卡号：", 60);
    // Both new password fields stay closed at first: oldEntered() opens this one, and Enter on a
    // fitting password opens the repeat field.
    sle_2->setEnabled(false);
    sle_3->setEnabled(false);

    // Enter runs the step and returns 1 to mark the key as handled; other keys return 0 and keep
    // their normal effect.
    auto onEnter = [](rt::SingleLineEdit* e, std::function<void()> step) {
        e->on("key", [step](rt::EventArgs& a) {
            if (a.argLong(0) != rt::KeyEnter) return 0L;
            step();
            return 1L;
        });
    };
    onEnter(sle_4, [this] { cardEntered(); });
    onEnter(sle_1, [this] { oldEntered(); });
    onEnter(sle_2, [this] {
        if (!newCardPasswordFits(sle_2->text())) return;
        sle_3->setEnabled(true);
        sle_3->setFocus();
    });
    onEnter(sle_3, [this] { repeatEntered(); });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    on("key", [this](rt::EventArgs& a) {
        if (a.argLong(1) != rt::KeyFlagCtrl) return 0L;
        // Letter keys are counted from KeyA: 'E' - 'A' is 4, so this is KeyA + 4, and X below is
        // KeyA + 23.
        if (a.argLong(0) == rt::KeyA + ('E' - 'A')) cb_1->triggerEvent("clicked");
        else if (a.argLong(0) == rt::KeyA + ('X' - 'A')) rt::close(*this);
        return 0L;
    });
    on("open", [this](rt::EventArgs&) {
        sle_4->setFocus();
        return 0L;
    });
}

void w_card_pass_mody::cardEntered() {
    rt::sql::Transaction& tx = corefun::sqlca();
    const std::string typed = sle_4->text();
    if (const std::string refused = cardNumberRefusal(requiredCardLength(tx), typed); !refused.empty()) {
        rt::messageBox("注意", refused);
        return;
    }
    // The later steps use this copy and not the text field, so the password checked and the
    // password stored belong to the same card number.
    is_card_no = typed;
    // Must be cleared for each new number, or a password verified for the previous card would
    // allow changing this one.
    ib_password_verified = false;
    rt::Value count = rt::Value(0LL);
    tx.selectInto("select count(*) from member_card where \"会员卡号\" = ?", {&count}, {rt::Value(typed)});
    // The number is accepted only when exactly one card has it; otherwise the field is emptied for
    // another try.
    ib_card_accepted = count.toLong() == 1;
    if (ib_card_accepted) {
        sle_1->setFocus();
    } else {
        sle_4->setText("");
        sle_4->setFocus();
    }
}

void w_card_pass_mody::oldEntered() {
    if (!oldCardPasswordPasses(corefun::sqlca(), is_card_no, sle_1->text())) return;
    // Takes the card's acceptance instead of plain true, because is_card_no is set even when the
    // lookup did not accept the number.
    ib_password_verified = ib_card_accepted;
    sle_2->setEnabled(true);
    sle_2->setFocus();
}

void w_card_pass_mody::repeatEntered() {
    if (sle_3->text() != sle_2->text()) {
        rt::messageBox("提示", kPasswordsDiffer);
        return;
    }
    // Goes through the button's handler, so Enter in the repeat field and a click on save follow
    // the same path.
    cb_1->triggerEvent("clicked");
}

void w_card_pass_mody::save() {
    if (!ib_card_accepted || !ib_password_verified || !newCardPasswordFits(sle_3->text())) return;
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::sql::UnitOfWork unit(tx);
    // The steps run in order and stop at the first failure, so the commit is tried only after the
    // new password was written.
    if (!unit.ok() || setCardPassword(tx, is_card_no, sle_3->text()) != 0 || unit.commit() != 0) {
        corefun::failUnitSaying(unit, "警告", kPasswordChangeFailed, rt::Icon::StopSign);
        return;
    }
    rt::messageBox("提示", kPasswordChanged);
}

}  // namespace card
