#include "card/w_member_card_money.h"

#include "card/card_account.h"
#include "card/card_definitions.h"
#include "card/w_member_make_card_view.h"
#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace card {

w_member_card_money::w_member_card_money(const Words& words) : w_card_window(2400, 1700), words_(words) {
    registerCardDefinitions();
    setWindowType(rt::WindowType::Popup);
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->move(60, 1000);
    dw_2->resize(2260, 440);
    dw_2->SetDataObject(kCardLogDataObject);
    sle_2 = add<rt::NumberEdit>("sle_2", kCardAmountMask);
    sle_2->setTabOrder(20);
    sle_2->move(1500, 310);
    sle_2->resize(600, 90);
    // The money a card moves keeps its own bound, told as the amount is left and again by 保存.
    corefun::giveBound(*sle_2, "金额", [](const rt::Value& v) {
        return v.isNull() ? std::string() : cardAmountRefusal(v.toDecimal());
    });
    // The amount typed replaces the whole part shown, wherever the click put the caret, as at the check-out.
    sle_2->on("getfocus", [this](rt::EventArgs&) {
        corefun::selectWholeMoney(*sle_2);
        return 0L;
    });
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("金额：");
    st_2->move(1250, 320);
    st_2->resize(240, 70);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("卡号：");
    st_1->move(100, 320);
    st_1->resize(240, 70);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(10);
    sle_1->move(350, 310);
    sle_1->resize(700, 90);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(60, 500);  // below the group box's caption
    dw_1->resize(2260, 340);
    dw_1->SetDataObject(kMemberCardDataObject);
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存");
    cb_3->setTabOrder(30);
    cb_3->move(1500, 1460);
    cb_3->resize(350, 110);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->setTabOrder(40);
    cb_2->move(1900, 1460);
    cb_2->resize(350, 110);
    gb_1 = add<rt::GroupBox>("gb_1");
    // Its fields sit below the caption, which the frame shows above its top line.
    gb_1->setText("卡号");
    gb_1->move(40, 220);
    gb_1->resize(2320, 200);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->setText("会员资料");
    gb_3->move(40, 430);
    gb_3->resize(2320, 1000);

    on("open", [this](rt::EventArgs&) {
        rt::sql::Transaction& tx = corefun::sqlca();
        dw_1->Modify("datawindow.readonly=yes");
        dw_2->Modify("datawindow.readonly=yes");
        is_open_parm = rt::message().stringParm;
        dw_1->SetTransObject(&tx);
        if (is_open_parm.empty()) {
            dw_1->Reset();
            dw_1->InsertRow(0);
            dw_1->SetColumn("会员卡号");
            st_3->setText(words_.addCaption);
        } else {
            dw_1->Retrieve({rt::Value(is_open_parm)});
            st_3->setText(words_.modifyCaption);
        }
        setTitle(st_3->text());
        sle_1->setFocus();
        sle_2->setEnabled(false);
        if (words_.presetZero) sle_2->setText("0.00");
        return 0L;
    });
    wireCardEntry(*sle_1, *sle_2, *cb_3, *cb_2, [this] { checkCard(); }, [this] { save(); });
}

void w_member_card_money::checkCard() {
    rt::sql::Transaction& tx = corefun::sqlca();
    const std::string typed = sle_1->text();
    if (const std::string refused = cardNumberRefusal(requiredCardLength(tx), typed); !refused.empty()) {
        rt::messageBox("注意", refused);
        return;
    }
    is_card_no = typed;
    switch (card::checkCard(tx, typed, {"启用"}, &is_card_state)) {
        case CardCheck::LengthWrong:  // the setting changed between the two reads
            rt::messageBox("注意", kCardLengthWrong);
            return;
        case CardCheck::Missing:
            rt::messageBox("注意", kCardMissing);
            sle_1->setText("");
            sle_1->setFocus();
            return;
        case CardCheck::StateRefused:
            rt::messageBox("注意", kCardNotIssued);
            sle_1->setText("");
            sle_1->setFocus();
            return;
        case CardCheck::Passed:
            break;
    }
    sle_2->setEnabled(true);
    refresh();
    sle_2->setFocus();
    // The amount the user types replaces the "0.00" the edit holds.
    sle_2->selectText(1, static_cast<int>(rt::len(sle_2->text())));
}

void w_member_card_money::refresh() {
    rt::sql::Transaction& tx = corefun::sqlca();
    dw_1->SetTransObject(&tx);
    dw_1->Retrieve({rt::Value(is_card_no)});
    dw_2->SetTransObject(&tx);
    dw_2->Retrieve({rt::Value(is_card_no)});
}

void w_member_card_money::save() {
    const std::string card = sle_1->text();
    const rt::Value typed = sle_2->value();
    if (card.empty()) {
        rt::messageBox("注意", "请输入卡号");
        return;
    }
    if (typed.isNull()) {
        rt::messageBox("注意", "请输入金额");
        return;
    }
    // The field holds cents only; money moves in one direction per window, so the amount is above zero,
    // and at most what one change of card money moves.
    const rt::Decimal amount = typed.toDecimal();
    if (const std::string refused = cardAmountRefusal(amount); !refused.empty()) {
        rt::messageBox("注意", refused);
        sle_2->setFocus();
        return;
    }
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::sql::UnitOfWork unit(tx);
    // The write carries the state condition: a number typed after the check writes only to a card in use.
    const Charge change = unit.ok() ? changeCardMoney(tx, words_.logKind, card, amount, words_.sign) : Charge::Failed;
    if (change != Charge::Done || unit.commit() != 0) {
        if (change == Charge::Short) {
            unit.rollback();
            rt::messageBox("注意", kWithdrawalAboveBalance);
        } else if (change == Charge::NotInUse) {
            // Lost, disabled or returned since its check (or a number typed after it): said as the check says.
            const bool known = cardState(tx, card).has_value();
            unit.rollback();
            rt::messageBox("注意", known ? kCardNotInUse : kCardMissing);
        } else {
            corefun::failUnitSaying(unit, "注意", words_.failed, rt::Icon::Information);
        }
        return;
    }
    is_card_no = card;
    retrieveMemberCardLists();  // the card list this window was opened from shows the new balance
    refresh();                  // and so does this one, under the question that follows
    saved(card, amount);
    sle_1->setText("");
    sle_2->setText("");
    sle_2->setEnabled(false);
    sle_1->setFocus();
}

}  // namespace card
