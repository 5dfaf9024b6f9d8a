#include "card/points_redemption_window.h"

#include "card/card_account.h"
#include "card/card_definitions.h"
#include "card/consumption_records.h"
#include "card/points_redemption.h"
#include "card/w_points_redemption.h"
#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "corefun/server_time.h"
#include "runtime/core/application.h"
#include "runtime/core/number_edit.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"
#include "widgets/grid_behaviour.h"

namespace card {

template <class Base>
points_redemption_window<Base>::points_redemption_window(const Words& words) : words_(words) {
    registerCardDefinitions();
    this->setWidth(2400);
    this->setHeight(1700);
    this->setWindowType(rt::WindowType::Popup);
    auto* st_1 = this->template add<rt::StaticText>("st_1");
    st_1->setText("卡号：");
    st_1->move(80, 290);
    st_1->resize(240, 70);
    sle_1 = this->template add<rt::SingleLineEdit>("sle_1");
    sle_1->setTabOrder(10);
    sle_1->move(330, 280);
    sle_1->resize(700, 90);
    auto* st_2 = this->template add<rt::StaticText>("st_2");
    st_2->setText("卡积分：");
    st_2->move(1150, 290);
    st_2->resize(260, 70);
    em_1 = this->template add<rt::EditMask>("em_1");
    // Points show as pointsText gives them (a whole number mask keeps the text the window sets).
    em_1->setMask("#########0", rt::EditMask::MaskType::Numeric);
    em_1->setDisplayOnly(true);
    em_1->move(1420, 280);
    em_1->resize(500, 90);
    lines_ = this->template add<widgets::wfc_u_dw>(words_.linesName);
    lines_->SetDataObject(kRedemptionLinesDataObject);
    corefun::giveMeaning(*lines_, "shu", corefun::Figure::WholeQuantity, kRedemptionQuantity);
    lines_->move(60, 800);
    lines_->resize(2280, 600);
    lines_->overrideEvent("dberror", [](rt::EventArgs&) { return 1L; });  // the redemption tells it

    this->on("open", [this](rt::EventArgs&) {
        lines_->SetTransObject(&corefun::sqlca());
        sle_1->setFocus();
        return 0L;
    });
    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        checkCard();
        return 1L;
    });
    lines_->on("editchanged", [this](rt::EventArgs& a) {
        // A figure still being typed ("-", "1.") is taken once it reads as one; until then nothing is
        // worked out, and no message interrupts the typing.
        if (lines_->takeTypedText(a.argString(2))) linePoints();
        return 0L;
    });
    // A goods picked from the list, or a quantity taken, gives the line its points at once.
    lines_->on("itemchanged", [this](rt::EventArgs& a) {
        const long row = a.argLong(0);
        const std::string column = a.argString(1);
        if (row < 1 || row > lines_->RowCount() || (column != "name" && column != "shu")) return 0L;
        rt::Value name = lines_->GetItem(row, "name"), shu = lines_->GetItem(row, "shu");
        if (column == "name") name = rt::Value(a.argString(2));
        else shu = rt::numberOfText(a.argString(2));
        if (!shu.isNull() && shu.toDecimal().sign() > 0)
            lines_->SetItem(row, "jf", rt::Value(card::linePoints(corefun::sqlca(), name, shu)));
        return 0L;
    });
    lines_->on("ue_enter_pressed", [this](rt::EventArgs&) {
        widgets::gridTab(*lines_);
        return 1L;
    });
    // Lines entered and not yet redeemed are asked for before the window closes: their save is the
    // redemption, which takes them off the grid; No drops them.
    corefun::saveBeforeClosing(*this, {.pending = [this] { return linesEntered(); }, .save = [this] { redeem(); }});
}

template <class Base>
bool points_redemption_window<Base>::linesEntered() {
    // A figure the grid refuses is an entry too: it stays in its cell.
    if (lines_->AcceptText() != 1) return true;
    for (long r = 1; r <= lines_->RowCount(); ++r)
        if (!lines_->GetItemString(r, "name").empty() || !lines_->GetItem(r, "shu").isNull()) return true;
    return false;
}

template <class Base>
void points_redemption_window<Base>::checkCard() {
    rt::sql::Transaction& tx = corefun::sqlca();
    const std::string typed = sle_1->text();
    std::string state;
    if (const std::string refused = cardNumberRefusal(requiredCardLength(tx), typed); !refused.empty()) {
        rt::messageBox("注意", refused);
        return;
    }
    const CardCheck c = card::checkCard(tx, typed, {"启用"}, &state);
    if (c == CardCheck::LengthWrong) {  // the setting changed between the two reads
        rt::messageBox("注意", kCardLengthWrong);
        return;
    }
    if (c != CardCheck::Passed) {
        // A refused number is no card: nothing can be redeemed for it.
        is_card_no.clear();
        em_1->setText("");
        showCard("");
        rt::messageBox("注意", c == CardCheck::Missing ? kCardMissing : kCardNotIssued);
        sle_1->setText("");
        sle_1->setFocus();
        return;
    }
    is_card_no = typed;
    is_card_state = state;
    em_1->setText(pointsText(cardPoints(tx, is_card_no)));
    showCard(is_card_no);
}

template <class Base>
void points_redemption_window<Base>::wf_add_line() {
    const long row = lines_->InsertRow(0);
    lines_->ScrollToRow(row);
    lines_->SetRow(row);
    lines_->SetColumn("name");
    lines_->setFocus();
    lines_->SetItem(row, "bianhao", rt::Value(is_card_no));
    lines_->SetItem(row, "id", rt::Value(nextConsumptionId()));
    lines_->SetItem(row, "riqi", rt::Value(rt::DateTime{rt::Date::today(), rt::Time{}}));
}

template <class Base>
void points_redemption_window<Base>::deleteLine() {
    if (words_.askBeforeDelete &&
        rt::messageBox("注意", "是否真的删除当前行数据？", rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return;
    // The grid holds unsaved lines only: a deleted line is simply gone.
    if (lines_->GetRow() > 0) lines_->RowsDiscard(lines_->GetRow(), lines_->GetRow(), rt::dw::Buffer::Primary);
}

template <class Base>
void points_redemption_window<Base>::linePoints() {
    if (lines_->RowCount() < 1) return;
    lines_->AcceptText();
    const long row = lines_->GetRow();
    // The points follow the goods and the quantity, whichever changed last.
    const std::string column = lines_->GetColumnName();
    if (row < 1 || (column != "shu" && column != "name")) return;
    const rt::Value shu = lines_->GetItem(row, "shu");
    if (shu.isNull() || shu.toDecimal().sign() <= 0) return;
    lines_->SetItem(row, "jf", rt::Value(card::linePoints(corefun::sqlca(), lines_->GetItem(row, "name"), shu)));
}

template <class Base>
void points_redemption_window<Base>::redeem() {
    // A quantity the grid refused (its message said why) is not redeemed as the value it had before.
    if (lines_->AcceptText() != 1) return;
    const std::string heading = this->title();
    if (is_card_no.empty()) {
        rt::messageBox("注意", kCardMissing);
        sle_1->setFocus();
        return;
    }
    if (const long bad = firstQuantityNotWhole(*lines_)) {
        lines_->ScrollToRow(bad);
        lines_->SetRow(bad);
        lines_->SetColumn("shu");
        rt::messageBox(heading, kQuantityNotWhole);
        lines_->setFocus();
        return;
    }
    rt::sql::Transaction& tx = corefun::sqlca();
    for (long r = 1; r <= lines_->RowCount(); ++r)
        if (lines_->GetItem(r, "name").isNull() || lines_->GetItem(r, "shu").isNull()) {
            rt::messageBox(heading, kNoRedemptionLines);
            return;
        }
    // A line is of redemption goods at their points: a name typed that no goods has, or goods without
    // points, would be redeemed for nothing and move no stock. Asked again inside the unit.
    std::string why;
    auto refuseLine = [&](long row) {
        lines_->ScrollToRow(row);
        lines_->SetRow(row);
        lines_->SetColumn("name");
        rt::messageBox(kLineGoodsTitle, why);
        lines_->setFocus();
    };
    for (long r = 1; r <= lines_->RowCount(); ++r) {
        rt::Decimal perUnit(0);
        bool failed = false;
        why = lineGoodsRefusal(tx, lines_->GetItem(r, "name").toString(), &perUnit, &failed);
        if (!failed && !why.empty()) return refuseLine(r);  // a read that failed is the unit's to tell
    }
    const std::optional<rt::Decimal> total = redemptionTotal(*lines_);
    if (!total || total->sign() <= 0) {
        rt::messageBox(heading, kNoRedemptionLines);
        return;
    }
    const char* shortTitle = words_.shortTitle ? words_.shortTitle : heading.c_str();
    if (cardPoints(tx, is_card_no) < *total) {
        rt::messageBox(shortTitle, words_.shortText);
        return;
    }
    rt::Decimal left(0);
    // One instant for the redemption: its lines' day and its points lines' time (lines added before
    // midnight and redeemed after were dated the day before, their points the new day).
    const rt::DateTime at = corefun::recordClock();
    rt::sql::UnitOfWork unit(tx);
    long refusedLine = 0;
    Redeemed r = unit.ok() ? redeemLines(tx, is_card_no, *lines_, &left, at, &why, &refusedLine) : Redeemed::Failed;
    if (r == Redeemed::Done && unit.commit() != 0) r = Redeemed::Failed;
    if (r != Redeemed::Done) {
        if (r == Redeemed::Short) {
            unit.rollback();
            rt::messageBox(shortTitle, words_.shortText);
        } else if (r == Redeemed::NotInUse) {
            // Reported lost (or disabled, returned) since it was read: no card to redeem for until one passes
            // the check again; the lines stay for it.
            unit.rollback();
            is_card_no.clear();
            em_1->setText("");
            showCard("");
            rt::messageBox("注意", kCardNotInUse);
            sle_1->setText("");
            sle_1->setFocus();
        } else if (r == Redeemed::Refused) {
            unit.rollback();
            refuseLine(refusedLine);
        } else {
            corefun::failUnitSaying(unit, "数据", "数据保存失败！", rt::Icon::Information);
        }
        return;
    }
    // Stored: the lines leave the grid, so the next redemption charges only new ones.
    lines_->ResetUpdate();
    lines_->Reset();
    // The card as stored shows under the messages.
    em_1->setText(pointsText(left));
    showCard(is_card_no);
    if (words_.tellSaved) rt::messageBox("数据", "数据保存成功！");
    rt::messageBox(heading, "兑换成功，现在卡内积分为： " + pointsText(left) + " 分");
}

template class points_redemption_window<w_card_window>;
template class points_redemption_window<w_autosize_other>;

}  // namespace card
