/*
 * Changes a card's password in a guided sequence of boxes. Enter in the card number checks length
 * and existence, Enter in the present password opens the first new-password box, and a fitting new
 * password opens the repeat box, whose Enter triggers the save button. Because that button can
 * also be clicked directly, the save verifies the passwords again from the boxes' current text
 * before it opens a unit of work. The new password is written and committed in that unit, and
 * success is told only after the commit.
 */
#include "card/w_member_card_password_stop_change.h"

#include "card/card_account.h"
#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

#include <functional>

namespace card {

namespace {

rt::SingleLineEdit* addEdit(rt::Window& w, const char* name, int y, int tab, bool password) {
    auto* e = w.add<rt::SingleLineEdit>(name);
    e->setPassword(password);
    e->setTabOrder(tab);
    e->move(700, y);
    e->resize(800, 90);
    return e;
}

rt::StaticText* addLabel(rt::Window& w, const char* name, const char* text, int y) {
    auto* s = w.add<rt::StaticText>(name);
    s->setText(text);
    s->move(200, y + 10);
    s->resize(480, 70);
    return s;
}

}  // namespace

w_member_card_password_stop_change::w_member_card_password_stop_change() : w_card_window(1900, 1200) {
    declareClass("w_member_card_password_stop_change");
    setTitle("会员卡改密码");
    setWindowType(rt::WindowType::Popup);
    st_3->setText("会员卡改密码");
    st_1 = addLabel(*this, "st_1", "卡号：", 280);
    sle_4 = addEdit(*this, "sle_4", 280, 10, false);
    st_2 = addLabel(*this, "st_2", "原密码：", 420);
    sle_1 = addEdit(*this, "sle_1", 420, 20, true);
    st_4 = addLabel(*this, "st_4", "新密码：", 560);
    sle_2 = addEdit(*this, "sle_2", 560, 30, true);
    st_5 = addLabel(*this, "st_5", "确认新密码：", 700);
    sle_3 = addEdit(*this, "sle_3", 700, 40, true);
    // Both new-password boxes start closed: the present password must pass before the first opens,
    // and the first must fit before the repeat opens.
    sle_2->setEnabled(false);
    sle_3->setEnabled(false);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(100, 230);
    gb_1->resize(1700, 620);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存");
    cb_3->setTabOrder(50);
    cb_3->move(1000, 920);
    cb_3->resize(350, 110);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->setTabOrder(60);
    cb_2->setCancel(true);  // Esc closes, as the program's other dialogs do
    cb_2->move(1400, 920);
    cb_2->resize(350, 110);

    // The step is captured by value because the handler runs long after this constructor, and its
    // local lambda, have ended.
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
    cb_3->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    on("open", [this](rt::EventArgs&) {
        sle_4->setFocus();
        return 0L;
    });
}

void w_member_card_password_stop_change::cardEntered() {
    rt::sql::Transaction& tx = corefun::sqlca();
    const std::string typed = sle_4->text();
    if (const std::string refused = cardNumberRefusal(requiredCardLength(tx), typed); !refused.empty()) {
        rt::messageBox("注意", refused);
        return;
    }
    // Starts at zero, so a query that leaves the value untouched is told as a missing card.
    rt::Value count = rt::Value(0LL);
    tx.selectInto("select count(*) from member_card where \"会员卡号\" = ?", {&count}, {rt::Value(typed)});
    if (count.toLong() == 0) {
        rt::messageBox("注意", kCardMissing);
        return;
    }
    sle_1->setFocus();
}

void w_member_card_password_stop_change::oldEntered() {
    if (!oldCardPasswordPasses(corefun::sqlca(), sle_4->text(), sle_1->text())) return;
    sle_2->setEnabled(true);
    sle_2->setFocus();
}

void w_member_card_password_stop_change::repeatEntered() {
    if (sle_3->text() != sle_2->text()) {
        rt::messageBox("提示", kPasswordsDiffer);
        return;
    }
    // Goes through the button's event, so Enter and a click run the same save.
    cb_3->triggerEvent("clicked");
}

void w_member_card_password_stop_change::save() {
    const std::string card = sle_4->text();
    rt::sql::Transaction& tx = corefun::sqlca();
    // The present password is tested against the card number now in the box, which may have been
    // edited since Enter was pressed there.
    if (!checkCardPassword(tx, card, sle_1->text(), NoPassword::Accept)) {
        rt::messageBox("警告", kPasswordWrong, rt::Icon::StopSign);
        return;
    }
    if (sle_2->text() != sle_3->text()) {
        rt::messageBox("提示", kPasswordsDiffer);
        return;
    }
    if (!newCardPasswordFits(sle_2->text())) return;
    rt::sql::UnitOfWork unit(tx);
    // The order matters: a unit that did not start writes nothing, and a failed write is never
    // committed. Both calls report success as 0, and every failure shares one message.
    if (!unit.ok() || setCardPassword(tx, card, sle_3->text()) != 0 || unit.commit() != 0) {
        corefun::failUnitSaying(unit, "警告", kPasswordChangeFailed, rt::Icon::StopSign);
        return;
    }
    rt::messageBox("提示", kPasswordChanged);
}

}  // namespace card
