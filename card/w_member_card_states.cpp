#include "card/w_member_card_states.h"

#include <algorithm>

#include "card/card_account.h"
#include "card/card_definitions.h"
#include "card/points_redemption.h"
#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

namespace card {

w_member_card_states::w_member_card_states(Words words) : w_card_window(2400, 1300), words_(std::move(words)) {
    registerCardDefinitions();
    setWindowType(rt::WindowType::Popup);
    sle_2 = add<rt::SingleLineEdit>("sle_2");
    sle_2->setPassword(true);
    sle_2->setTabOrder(20);
    sle_2->move(1500, 310);
    sle_2->resize(600, 90);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("密码：");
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
    cb_3->move(1500, 1060);
    cb_3->resize(350, 110);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->setTabOrder(40);
    cb_2->move(1900, 1060);
    cb_2->resize(350, 110);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->setText("会员资料");
    gb_3->move(40, 430);
    gb_3->resize(2320, 600);
    gb_1 = add<rt::GroupBox>("gb_1");
    // Its fields sit below the caption, which the frame shows above its top line.
    gb_1->setText("卡号");
    gb_1->move(40, 220);
    gb_1->resize(2320, 200);

    on("open", [this](rt::EventArgs&) {
        if (words_.centre) corefun::f_setwincenter(this);
        rt::sql::Transaction& tx = corefun::sqlca();
        dw_1->Modify("datawindow.readonly=yes");
        is_parm = words_.modifyCaption ? rt::message().stringParm : std::string();
        dw_1->SetTransObject(&tx);
        if (is_parm.empty()) {
            dw_1->Reset();
            dw_1->InsertRow(0);
            dw_1->SetColumn("会员卡号");
            st_3->setText(words_.addCaption);
        } else {
            dw_1->Retrieve({rt::Value(is_parm)});
            st_3->setText(words_.modifyCaption);
        }
        setTitle(st_3->text());
        sle_1->setFocus();
        sle_2->setEnabled(false);
        return 0L;
    });
    wireCardEntry(*sle_1, *sle_2, *cb_3, *cb_2, [this] { checkCard(); }, [this] { save(); });
}

void w_member_card_states::checkCard() {
    rt::sql::Transaction& tx = corefun::sqlca();
    const std::string typed = sle_1->text();
    checked_.clear();
    if (const std::string refused = cardNumberRefusal(requiredCardLength(tx), typed); !refused.empty()) {
        rt::messageBox("注意", refused);
        return;
    }
    is_card_no = typed;
    const CardCheck c = card::checkCard(tx, typed, words_.accepted, &is_card_state);
    if (c != CardCheck::Passed) {
        rt::messageBox("注意", c == CardCheck::StateRefused ? refusal(is_card_state)
                               : c == CardCheck::Missing    ? std::string(kCardMissing)
                                                            : std::string(kCardLengthWrong));
        if (c != CardCheck::LengthWrong) {
            sle_1->setText("");
            sle_1->setFocus();
        }
        return;
    }
    // Said before the password is asked: the money is paid out first.
    if (returning()) {
        const std::string refused = returnRefusedFor(cardBalance(tx, is_card_no).value_or(rt::Decimal(0)));
        if (!refused.empty()) {
            rt::messageBox("注意", refused);
            sle_1->setText("");
            sle_1->setFocus();
            return;
        }
    }
    sle_2->setEnabled(true);
    dw_1->SetTransObject(&tx);
    dw_1->Retrieve({rt::Value(is_card_no)});
    checked_ = typed;
    sle_2->setFocus();
}

void w_member_card_states::save() {
    // A number not checked yet (saved straight after typing it) is checked first: the card is shown, and
    // its password asked, before its state changes; the save that follows changes it.
    if (sle_1->text() != checked_) {
        checkCard();
        return;
    }
    is_card_no = sle_1->text();
    rt::sql::Transaction& tx = corefun::sqlca();
    const std::string failed = std::string(words_.state) + "出现错误，请重新登陆后重试！";
    // Points on a card taken back are given up with it: asked first, never taken without a word.
    const rt::Decimal points = returning() ? cardPoints(tx, is_card_no) : rt::Decimal(0);
    if (points.sign() > 0 &&
        rt::messageBox("注意", returnForfeitsPoints(points), rt::Icon::Question, rt::Buttons::YesNo, 2) != 1)
        return;
    rt::sql::UnitOfWork unit(tx);
    if (!unit.ok()) {
        corefun::failUnitSaying(unit, "警告", failed, rt::Icon::StopSign);
        return;
    }
    // The password check runs in the unit, so a legacy plain password is stored hashed with the change.
    if (words_.password && !checkCardPassword(tx, is_card_no, sle_2->text(), NoPassword::Accept)) {
        corefun::failUnitSaying(unit, "警告", kPasswordWrong, rt::Icon::StopSign);
        return;
    }
    // The state as it is now, in the unit: one changed by another window since the check is told as the
    // check tells it, and nothing is written.
    const std::optional<std::string> now = cardState(tx, is_card_no);
    if (!now) {  // unread, or no such card (a number typed after the check)
        corefun::failUnitSaying(unit, "警告", failed, rt::Icon::StopSign);
        return;
    }
    if (!now->empty() &&
        std::find(words_.accepted.begin(), words_.accepted.end(), *now) == words_.accepted.end()) {
        corefun::failUnitSaying(unit, "注意", refusal(*now), rt::Icon::Information);
        return;
    }
    // The new state is written only while the card is in a state this window accepts (a number typed
    // after the check is not checked otherwise); no such card: the log line goes too.
    if (!changeCardState(tx, is_card_no, words_.state, words_.accepted, true)) {
        corefun::failUnitSaying(unit, "警告", failed, rt::Icon::StopSign);
        return;
    }
    // Read again in the unit: money put on the card since the check keeps it from being taken back too.
    if (returning()) {
        const std::optional<rt::Decimal> balance = cardBalance(tx, is_card_no);
        const std::string refused = balance ? returnRefusedFor(*balance) : failed;
        if (!refused.empty()) {
            corefun::failUnitSaying(unit, balance ? "注意" : "警告", refused,
                                    balance ? rt::Icon::Information : rt::Icon::StopSign);
            return;
        }
        // The points as they are in the unit: the ones asked about go with the card, more or fewer are asked
        // about again.
        rt::Value now = rt::Value::null(rt::Kind::Decimal);
        if (tx.selectInto("select \"卡积分\" from member_card where \"会员卡号\" = ?", {&now}, {rt::Value(is_card_no)}) == -1) {
            corefun::failUnitSaying(unit, "警告", failed, rt::Icon::StopSign);
            return;
        }
        if ((now.isNull() ? rt::Decimal(0) : now.toDecimal()) != points) {
            corefun::failUnitSaying(unit, "注意", kPointsChangedSinceAsked, rt::Icon::Information);
            return;
        }
        if (points.sign() > 0 && !addCardPoints(tx, is_card_no, -points, kPointsForfeited, is_card_no)) {
            corefun::failUnitSaying(unit, "警告", failed, rt::Icon::StopSign);
            return;
        }
    }
    if (unit.commit() != 0) {
        corefun::failUnitSaying(unit, "警告", failed, rt::Icon::StopSign);
        return;
    }
    // The card's record shows the state it has now, under the word that it changed.
    dw_1->Retrieve({rt::Value(is_card_no)});
    rt::messageBox("提示", words_.done);
}

bool w_member_card_states::returning() const { return std::string(words_.state) == kStateReturned; }

std::string w_member_card_states::refusal(const std::string& state) const {
    // The enabling window refuses a card in use and one taken back or stopped: each is told as it is.
    if (std::string(words_.state) == kStateInUse && !state.empty() && state != kStateInUse)
        return "卡已" + state + "，不能启用";
    return words_.refused;
}

}  // namespace card
