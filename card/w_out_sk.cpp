/*
 * Settles one purchase: it copies the header and goods lines from the w_out window that opened it,
 * works out the amount due and stores everything in one unit of work. The open event calls
 * takePurchase(), the two price buttons recompute the due, and settle() checks the payment before
 * store() writes. The card's type decides whether the member price is paid from the balance or in
 * cash. Amounts travel between these steps as the text of the fields, written with kMoney and read
 * back by decimalOf(). The receipt is built afterwards from the stored rows, by purchase id.
 */
#include "card/w_out_sk.h"

#include "card/card_account.h"
#include "card/card_definitions.h"
#include "card/card_receipt.h"
#include "card/consumption_records.h"
#include "card/w_out.h"
#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/format.h"

namespace card {

namespace {

constexpr const char* kMoney = "###,###,##0.00";

// Removes the grouping commas kMoney puts in, so "1,234.50" is parsed as 1234.50. Text that does
// not parse counts as 0, which a caller cannot tell from a typed zero.
rt::Decimal decimalOf(const std::string& text) {
    const std::string plain = [&] {
        std::string s;
        for (char c : text)
            if (c != ',') s += c;
        return s;
    }();
    const std::optional<rt::Decimal> d = rt::Decimal::parse(plain);
    return d ? *d : rt::Decimal(0);
}

// A null column becomes an empty text, so the comparisons and empty() tests on card fields need no
// case for null.
std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

}  // namespace

w_out_sk::w_out_sk() {
    declareClass("w_out_sk");
    registerCardDefinitions();
    setTitle("会员结帐");
    setWindowType(rt::WindowType::Popup);
    setWidth(2000);
    setHeight(1500);
    auto label = [this](const char* name, const char* text, int x, int y) {
        auto* s = add<rt::StaticText>(name);
        s->setText(text);
        s->move(x, y);
        s->resize(330, 70);
        return s;
    };
    auto money = [this](const char* name, int y) {
        auto* e = add<rt::EditMask>(name);
        e->setMask("###,###,##0.00", rt::EditMask::MaskType::Decimal);
        e->move(420, y);
        e->resize(600, 90);
        return e;
    };
    label("st_1", "会员姓名：", 60, 70);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->setDisplayOnly(true);
    sle_1->move(420, 60);
    sle_1->resize(600, 90);
    st_zk = add<rt::StaticText>("st_zk");
    st_zk->move(1080, 70);
    st_zk->resize(880, 70);
    label("st_2", "应收金额：", 60, 190);
    em_y_jine = money("em_y_jine", 180);
    em_y_jine->setDisplayOnly(true);
    st_8 = label("st_8", "优惠金额：", 1080, 190);
    st_yf = add<rt::StaticText>("st_yf");
    st_yf->move(1420, 190);
    st_yf->resize(500, 70);
    label("st_3", "卡密码：", 60, 310);
    sle_car_pass = add<rt::SingleLineEdit>("sle_car_pass");
    sle_car_pass->setPassword(true);
    sle_car_pass->move(420, 300);
    sle_car_pass->resize(600, 90);
    label("st_4", "实收金额：", 60, 430);
    em_s_jine = money("em_s_jine", 420);
    // Closed at first because the member price is preselected and a stored-value card pays exactly
    // the due from its balance. The open event and the two price handlers enable it where cash is
    // taken.
    em_s_jine->setEnabled(false);
    corefun::giveMeaning(*em_s_jine, corefun::Figure::MoneyTotal, "实收金额");
    st_6 = label("st_6", "找零：", 1080, 430);
    em_z_jine = money("em_z_jine", 420);
    em_z_jine->move(1420, 420);
    em_z_jine->resize(500, 90);
    em_z_jine->setDisplayOnly(true);
    st_6->setVisible(false);
    em_z_jine->setVisible(false);
    label("st_5", "备注：", 60, 550);
    sle_4 = add<rt::SingleLineEdit>("sle_4");
    sle_4->move(420, 540);
    sle_4->resize(1500, 90);
    rb_1 = add<rt::RadioButton>("rb_1");
    rb_1->setText("会员价结算");
    rb_1->setChecked(true);
    rb_1->move(420, 680);
    rb_1->resize(500, 80);
    rb_2 = add<rt::RadioButton>("rb_2");
    rb_2->setText("普通价结算");
    rb_2->move(1000, 680);
    rb_2->resize(500, 80);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("结算");
    cb_2->move(1000, 1250);
    cb_2->resize(400, 110);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("关闭");
    cb_1->move(1480, 1250);
    cb_1->resize(400, 110);
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    head_.SetDataObject(kConsumptionHeaderDataObject);
    lines_.SetDataObject(kConsumptionLinesDataObject);
    // The settlement tells a failure itself, after its rollback.
    for (rt::dw::DataStore* d : {&head_, &lines_})
        d->events.dbError = [](long, const std::string&, const std::string&, rt::dw::Buffer, long) { return 1L; };

    on("open", [this](rt::EventArgs&) {
        w_out* opener = rt::message().objectAs<w_out>();
        if (!opener || !takePurchase(*opener)) {
            rt::close(*this);
            return 0L;
        }
        // Set only once the purchase has been taken. The opener may be gone by the time of
        // settling, so later uses test isValid() first.
        out_ = opener;
        sle_1->setText(card_.name);
        rt::Value discount = rt::Value::null(rt::Kind::Decimal), level = rt::Value::null(rt::Kind::String);
        corefun::sqlca().selectInto("select \"折扣\", \"会员卡级别\" from card_level where \"编号\" = ?", {&discount, &level},
                                    {rt::Value(card_.level)});
        // A level without a discount gives 0 here, which wf_show_due() then turns into 100
        // percent, the full price.
        idec_discount = discount.isNull() ? rt::Decimal(0) : discount.toDecimal();
        st_zk->setText(textOf(level) + "    折扣： " + rt::formatDecimal(idec_discount, "###"));
        wf_show_due();
        // A discount card holds no balance to charge at the member price: it is paid in cash, so
        // the password is closed and the received amount opened.
        if (card_.type == "折扣卡") {
            sle_car_pass->setEnabled(false);
            em_s_jine->setEnabled(true);
        }
        sle_car_pass->setFocus();
        return 0L;
    });
    em_s_jine->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        wf_check_received();
        return 1L;
    });
    rb_1->on("clicked", [this](rt::EventArgs&) {
        cardPricing();
        return 0L;
    });
    rb_2->on("clicked", [this](rt::EventArgs&) {
        plainPricing();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        settle();
        return 0L;
    });
}

// Copies the purchase instead of sharing the opener's rows, so amounts set here do not alter that
// window. It returns false, and the dialog closes, when the header or the card has no row, when
// the purchase id or card number is empty, or when the card shown is not the one the purchase was
// started for.
bool w_out_sk::takePurchase(w_out& out) {
    // GetRow() gives 0 when no row is current; row 1 is used then, and the row counts are compared
    // before anything is read from it.
    const long head = out.dw_3->GetRow() > 0 ? out.dw_3->GetRow() : 1;
    const long shown = out.dw_2->GetRow() > 0 ? out.dw_2->GetRow() : 1;
    if (out.dw_3->RowCount() < head || out.dw_2->RowCount() < shown) return false;
    purchaseId_ = textOf(out.dw_3->GetItem(head, "id"));
    // The card the purchase was started for, as the card check showed it.
    card_.no = textOf(out.dw_3->GetItem(head, "bianhao"));
    if (purchaseId_.empty() || card_.no.empty() || textOf(out.dw_2->GetItem(shown, "bianhao")) != card_.no) return false;
    card_.name = textOf(out.dw_2->GetItem(shown, "name"));
    card_.type = textOf(out.dw_2->GetItem(shown, "卡类型"));
    card_.level = textOf(out.dw_2->GetItem(shown, "car_jb"));
    const rt::Value balance = out.dw_2->GetItem(shown, "卡余额");
    card_.balance = balance.isNull() ? rt::Decimal(0) : balance.toDecimal();
    rt::Value limited = rt::Value::null(rt::Kind::String);
    corefun::sqlca().selectInto("select \"限次使用\" from member_card where \"会员卡号\" = ?", {&limited},
                                {rt::Value(card_.no)});
    card_.countLimited = textOf(limited);
    head_.Reset();
    lines_.Reset();
    // The header always lands in row 1 of head_, the row that takeFreeIds() and store() write to.
    out.dw_3->RowsCopy(head, head, rt::dw::Buffer::Primary, head_, 1, rt::dw::Buffer::Primary);
    // Lines without goods are no part of the purchase. Each is charged and stored at the amounts of its
    // own price, quantity and rate.
    for (long r = 1; r <= out.dw_1->RowCount(); ++r)
        if (!out.dw_1->GetItem(r, "name").isNull())
            out.dw_1->RowsCopy(r, r, rt::dw::Buffer::Primary, lines_, 0, rt::dw::Buffer::Primary);
    for (long r = 1; r <= lines_.RowCount(); ++r) computeLineOf(lines_, r);
    return true;
}

// The sum before the card's discount, over this dialog's copies of the lines. A null amount is
// skipped, and no lines give 0.
rt::Decimal w_out_sk::total() const {
    rt::Decimal sum(0);
    for (long r = 1; r <= lines_.RowCount(); ++r) {
        const rt::Value v = lines_.GetItem(r, "jine");
        if (!v.isNull()) sum += v.toDecimal();
    }
    return sum;
}

// The due is the total times the discount percentage: 250.00 at 88 gives 220.00, with 30.00 saved.
// A discount of 0 is replaced by 100 in idec_discount itself, so store() records 100 as well. The
// saving is taken from the due as displayed, so the two shown figures add up to the total.
void w_out_sk::wf_show_due() {
    const rt::Decimal sum = total();
    if (idec_discount.isZero()) idec_discount = rt::Decimal(100);
    const rt::Decimal due = cents(*(sum * idec_discount).div(rt::Decimal(100)));
    em_y_jine->setText(rt::formatDecimal(due, kMoney));
    st_yf->setText(rt::formatDecimal(sum - decimalOf(em_y_jine->text()), kMoney));
}

// Answers Enter in the received field: 300.00 against a due of 220.00 shows 80.00 change, and an
// equal amount passes. It stores nothing, and settle() repeats the comparison because its button
// can be clicked without Enter.
void w_out_sk::wf_check_received() {
    const rt::Decimal received = decimalOf(em_s_jine->text());
    const rt::Decimal due = decimalOf(em_y_jine->text());
    if (received < due) {
        rt::messageBox(title(), kReceivedShort);
        return;
    }
    em_z_jine->setText(rt::formatDecimal(received - due, kMoney));
    cb_2->setFocus();
}

void w_out_sk::cardPricing() {
    sle_car_pass->setEnabled(true);
    st_6->setVisible(false);
    em_z_jine->setVisible(false);
    st_yf->setVisible(true);
    st_8->setVisible(true);
    // The due field may still hold the undiscounted total from plainPricing(), so the due and the
    // saving are worked out again before the fields are opened by card type.
    wf_show_due();
    const bool discountCard = card_.type == "折扣卡";
    sle_car_pass->setEnabled(!discountCard);
    em_s_jine->setEnabled(discountCard);
    sle_car_pass->setFocus();
}

// At the ordinary price the due is the plain total and cash is expected whatever the card's type.
// The saving is only hidden and keeps its old text, which is why store() writes 0 for it in this
// mode.
void w_out_sk::plainPricing() {
    sle_car_pass->setEnabled(false);
    st_6->setVisible(true);
    em_z_jine->setVisible(true);
    em_s_jine->setEnabled(true);
    st_yf->setVisible(false);
    st_8->setVisible(false);
    em_y_jine->setText(rt::formatDecimal(total(), kMoney));
    em_s_jine->setFocus();
}

// Chooses the way of payment from the price button and the card type: the balance for a
// stored-value card at the member price, cash for the ordinary price or a discount card. Any other
// type at the member price is refused. Each early return leaves the dialog open with its entries,
// so the user can correct them and try again.
void w_out_sk::settle() {
    const rt::Decimal due = decimalOf(em_y_jine->text());
    const bool card = rb_1->checked();
    if (!card && !rb_2->checked()) return;
    if (card && card_.type == "储值卡") {
        if (!checkCardPassword(corefun::sqlca(), card_.no, sle_car_pass->text(), NoPassword::Refuse)) {
            rt::messageBox(title(), cardPasswordRefusal(corefun::sqlca(), card_.no, "卡类型为：储值卡，请录入卡密码 ..."));
            return;
        }
        // This balance was read when the dialog took the purchase, so the test is only an early
        // answer. chargeCard() decides inside the unit of work and can still report Charge::Short.
        if (card_.balance < due) {
            rt::messageBox(title(), "会员卡金额余额不足，请充值 ...");
            return;
        }
        if (!store(true, true, due)) return;
    } else if (!card || card_.type == "折扣卡") {
        if (!corefun::fieldsPass({em_s_jine})) return;
        const rt::Decimal received = decimalOf(em_s_jine->text());
        if (received < due) {
            rt::messageBox(title(), kReceivedShort);
            return;
        }
        em_z_jine->setText(rt::formatDecimal(received - due, kMoney));
        // At the ordinary price card is false even for a stored-value card, so the purchase is
        // recorded at 100 percent, without saving and as paid in cash.
        if (!store(card, false, due)) return;
    } else {
        // Neither paid from a balance nor at a discount for cash: the member price has no way to be paid.
        rt::messageBox(title(), "卡类型为：" + (card_.type.empty() ? std::string("（无）") : card_.type) +
                                    "，不能按会员价结算，请选择普通价结算 ...");
        return;
    }
    // The receipt shows what was stored, once it is stored.
    rt::Value receipts = rt::Value::null(rt::Kind::String);
    corefun::sqlca().selectInto("select \"打印小票\" from print_setting order by id limit 1", {&receipts});
    if (textOf(receipts) == "t") {
        // purchaseId_ is read after store(), which may have given the purchase another id. The
        // sale is already committed, so a printing failure is reported and changes nothing else.
        const std::string error = printReceiptLines(consumptionReceiptLines(purchaseId_), "会员消费小票");
        if (!error.empty()) rt::messageBox(title(), "小票打印失败：" + error, rt::Icon::StopSign);
    }
    // The dialog goes first: clearing the window closes the check-out of its purchase.
    const rt::Ref<w_out> out = out_;
    // Kept in locals, as out is, so that nothing after the close reads a member of this dialog.
    const std::string settled = purchaseId_;
    rt::close(*this);
    // The opener is cleared only while it still shows the settled purchase; one begun there since
    // is left alone. The comparison also holds after a change of id, because takeFreeIds() writes
    // the new id into the opener.
    if (out.isValid() && out->dw_3->RowCount() > 0 &&
        textOf(out->dw_3->GetItem(out->dw_3->GetRow() > 0 ? out->dw_3->GetRow() : 1, "id")) == settled)
        out->cb_del->triggerEvent("clicked");
}

// The ids the purchase was given when it was begun may meanwhile be held by a sale of the sales point or
// another workstation's purchase: the purchase and its lines take the next free ones, and the purchase
// window follows, so its lines are never read as another's.
bool w_out_sk::takeFreeIds(rt::sql::Transaction& tx) {
    // An empty result means no id could be had, and store() then fails the whole unit.
    const std::string id = freeConsumptionId(tx, purchaseId_);
    if (id.empty()) return false;
    std::vector<std::string> mine{id};
    for (long r = 1; r <= lines_.RowCount(); ++r) {
        // The ids already given out in this purchase are passed along, because they are not in the
        // database yet and two lines could otherwise receive the same one.
        const std::string line = freeConsumptionId(tx, textOf(lines_.GetItem(r, "id")), mine);
        if (line.empty()) return false;
        mine.push_back(line);
        lines_.SetItem(r, "id", rt::Value(line));
        // id_2 ties the line to its purchase and must equal the header's id; the receipt finds the
        // lines by it.
        lines_.SetItem(r, "id_2", rt::Value(id));
    }
    if (id == purchaseId_) return true;
    head_.SetItem(1, "id", rt::Value(id));
    // purchaseId_ must still hold the old id here, since the opener's rows are found by it; it is
    // replaced only after the loop.
    if (out_.isValid())
        for (long r = 1; r <= out_->dw_3->RowCount(); ++r)
            if (textOf(out_->dw_3->GetItem(r, "id")) == purchaseId_) out_->dw_3->SetItem(r, "id", rt::Value(id));
    purchaseId_ = id;
    return true;
}

// Writes the settlement whole or not at all. The header is filled and the lines are checked before
// the unit opens; from there on each failed step returns through fail(). The figures kept in
// memory change only after the commit, so a refused purchase leaves them as they were.
bool w_out_sk::store(bool cardPricing, bool chargeBalance, const rt::Decimal& due) {
    rt::sql::Transaction& tx = corefun::sqlca();
    head_.SetItem(1, "jine", rt::Value(due));
    head_.SetItem(1, "zk", rt::Value(cardPricing ? idec_discount : rt::Decimal(100)));
    head_.SetItem(1, "zk_jine", rt::Value(cardPricing ? decimalOf(st_yf->text()) : rt::Decimal(0)));
    head_.SetItem(1, "bj", rt::Value(sle_4->text()));
    head_.SetItem(1, "付款方式", rt::Value(chargeBalance ? kPaidByCard : kPaidInCash));
    head_.SetTransObject(&tx);
    lines_.SetTransObject(&tx);
    // What the lines are sold at, checked where they are stored: nothing of a refused purchase is written.
    for (long r = 1; r <= lines_.RowCount(); ++r) {
        const LineRefusal refused =
            purchaseLineRefusal(lines_.GetItem(r, "jia"), lines_.GetItem(r, "shu"), lines_.GetItem(r, "zk"));
        if (refused.text.empty()) continue;
        rt::messageBox("提示", refused.text, rt::Icon::Exclamation);
        // Returns before the unit of work is opened, so there is nothing to roll back and no
        // transaction waits while the message is read.
        return false;
    }

    rt::sql::UnitOfWork unit(tx);
    auto fail = [&](const std::string& text) {
        return corefun::failUnitSaying(unit, title(), text, rt::Icon::Information);
    };
    if (!unit.ok()) return fail(kSettleSaveFailed);
    // The card's state as it is now: a card lost or disabled since its check buys nothing, in cash neither.
    const std::optional<std::string> state = cardState(tx, card_.no);
    // No value means the state could not be read, which is reported as a failed save; a state that
    // bars the purchase gets its own text on the next line.
    if (!state) return fail(kSettleSaveFailed);
    if (const std::string refused = purchaseRefusedFor(*state); !refused.empty()) return fail(refused);
    // Must come before both updates, as it sets the ids under which the lines and the header are
    // stored.
    if (!takeFreeIds(tx)) return fail(kSettleSaveFailed);
    // The second argument, false, keeps the rows marked as changed. After a rollback another
    // attempt then writes them again; ResetUpdate() clears the marks only once the commit has
    // succeeded.
    if (lines_.Update(true, false) != 1 || tx.SQLCode == -1) return fail(kSettleSaveFailed);
    if (head_.Update(true, false) != 1 || tx.SQLCode == -1) return fail(kSettleSaveFailed);

    // The points of the goods: each line's quantity times its goods' points per unit (none: 0).
    rt::Decimal goodsPoints(0);
    for (long r = 1; r <= lines_.RowCount(); ++r) {
        // Declared anew for each line, so goods without a points row do not inherit the points of
        // the line before. With 3 units at 2 points and 1 unit at 5, goodsPoints comes to 11.
        rt::Value per = rt::Value::null(rt::Kind::Decimal);
        // a read that fails fails the purchase: points must not be awarded short
        if (tx.selectInto("select \"兑换积分\" from goods_points where \"id\" = ?", {&per}, {lines_.GetItem(r, "bianhao")}) ==
            -1)
            return fail(kSettleSaveFailed);
        const rt::Value shu = lines_.GetItem(r, "shu");
        if (!per.isNull() && !shu.isNull()) goodsPoints += per.toDecimal() * shu.toDecimal();
    }
    if (chargeBalance) {
        // Any outcome but Done abandons the purchase, including the lines and header already
        // written in this unit. Short can occur although settle() found the balance sufficient, if
        // the card was charged elsewhere in the meantime.
        switch (chargeCard(tx, card_.no, due, purchaseId_, &idec_points, goodsPoints)) {
            case Charge::Done:
                break;
            case Charge::Short:
                return fail("会员卡金额余额不足，请充值 ...");
            case Charge::NotInUse:  // a lost, disabled or returned card pays nothing from its balance
                return fail(kCardNotInUse);
            case Charge::Failed:
                return fail(kSettleSaveFailed);
        }
    } else if (!awardCardPoints(tx, card_.no, due, purchaseId_, goodsPoints, &idec_points)) {
        return fail(kSettleSaveFailed);
    }
    // The use count of a card used a limited number of times.
    if (card_.countLimited == "t" &&
        tx.execute("update member_card set \"使用次数\" = coalesce(\"使用次数\", 0) - 1 where \"会员卡号\" = ?",
                   {rt::Value(card_.no)}) == -1)
        return fail(kSettleSaveFailed);
    // The stock of each line's goods, by the quantity sold (it may go below zero).
    for (long r = 1; r <= lines_.RowCount(); ++r) {
        const rt::Value shu = lines_.GetItem(r, "shu");
        // A line without a quantity takes nothing from stock. Goods whose stock is null count from
        // 0, so selling 3 leaves -3.
        const rt::Decimal qty = shu.isNull() ? rt::Decimal(0) : shu.toDecimal();
        if (tx.execute("update goods set \"商品数量\" = coalesce(\"商品数量\", 0) - ? where \"商品编号\" = ?",
                       {rt::Value(qty), lines_.GetItem(r, "bianhao")}) == -1)
            return fail(kSettleSaveFailed);
    }
    if (unit.commit() != 0) return fail(kSettleSaveFailed);
    lines_.ResetUpdate();
    head_.ResetUpdate();
    // The card check's figures follow, while they are this card's.
    ConsumptionGlobals& g = consumptionGlobals();
    if (g.gs_card_no == card_.no) {
        if (card_.countLimited == "t" && !g.gdec_card_uses_left.isNull())
            g.gdec_card_uses_left = rt::Value(g.gdec_card_uses_left.toDecimal() - rt::Decimal(1));
        // Repeats in memory what was charged in the database, without reading the card again:
        // 500.00 less a due of 220.00 leaves 280.00.
        if (chargeBalance) g.gdec_card_balance = g.gdec_card_balance - due;
    }
    return true;
}

// Reads the purchase back from the tables, so it depends on no open dialog and needs only the id
// of a stored purchase. savedAsStored affects only the saving, which is printed either as the
// plain number or in the money format.
std::vector<std::string> consumptionReceiptLines(const std::string& id, bool savedAsStored) {
    f_print();
    const PrintTitles& t = printTitles();
    std::vector<std::string> lines;
    for (const std::string* title : {&t.gs_print_title_1, &t.gs_print_title_2, &t.gs_print_title_3, &t.gs_print_title_4})
        if (!title->empty()) lines.push_back(*title);
    rt::sql::Transaction& tx = corefun::sqlca();
    // The values start as typed nulls, and the texts below turn a null into an empty text or a
    // zero, so a missing column still gives a complete receipt.
    rt::Value card = rt::Value::null(rt::Kind::String), name = card, riqi = rt::Value::null(rt::Kind::DateTime);
    rt::Value due = rt::Value::null(rt::Kind::Decimal), saved = due;
    tx.selectInto("select bianhao, name, riqi, jine, zk_jine from member_consumption where id = ?",
                  {&card, &name, &riqi, &due, &saved}, {rt::Value(id)});
    lines.push_back("会员卡号：" + textOf(card));
    lines.push_back("单号：" + id);
    lines.push_back("商品            数量      金额");
    rt::sql::Cursor c = tx.open("select name, shu, jine from member_consumption_line where id_2 = ? order by id", {rt::Value(id)});
    while (c.next()) {
        const rt::Value n = c.get(0), q = c.get(1), a = c.get(2);
        lines.push_back(textOf(n) + "  " + (q.isNull() ? "0" : rt::decimalText(q.toDecimal())) + "  " +
                        (a.isNull() ? "0.00" : rt::formatDecimal(a.toDecimal(), "#,##0.00")));
    }
    c.close();
    // amount() applies kMoney, so 1234.5 prints as 1,234.50, while stored() prints the number
    // without that mask. The paid amount below uses stored() in both modes.
    auto amount = [](const rt::Value& v) { return v.isNull() ? std::string("0.00") : rt::formatDecimal(v.toDecimal(), kMoney); };
    auto stored = [](const rt::Value& v) { return v.isNull() ? std::string("0") : rt::decimalText(v.toDecimal()); };
    lines.push_back("优惠：" + (savedAsStored ? stored(saved) : amount(saved)) + "  元");
    lines.push_back("日期：" + (riqi.isNull() ? std::string() : rt::formatDateTime(riqi.toDateTime(), "yyyy/mm/dd")));
    lines.push_back("实付：" + stored(due) + "  元");
    return lines;
}

}  // namespace card
