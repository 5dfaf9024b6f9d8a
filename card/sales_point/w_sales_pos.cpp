/*
 * Runs the goods sales point: a walk-in pays cash, a member pays from a card. Adding goods creates
 * a header and a line, and edits recompute the line and the total. save() checks the grid and the
 * balance, store() writes stock documents, lines and the card charge in one unit of work, and then
 * a receipt may be printed and the window cleared. is_card_no holds the accepted card and decides
 * who is charged, whatever sle_1 shows. gd_line_zk carries a line's discount into
 * wf_compute_line() and must be set before it is called.
 */
#include "card/sales_point/w_sales_pos.h"

#include "card/card_account.h"
#include "card/card_receipt.h"
#include "card/consumption_records.h"
#include "card/sales_point/sales_pos_definitions.h"
#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "inventory/stock_documents.h"
#include "runtime/core/application.h"
#include "runtime/core/number_edit.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"
#include "widgets/grid_behaviour.h"

namespace card {

namespace {

// Null reads as empty text, so callers can compare a database value with a word without testing
// for null first.
std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

// An amount typed into a field: empty or not a number reads as 0.
rt::Decimal amountOf(const std::string& text) {
    auto d = rt::Decimal::parse(rt::trim(text));
    return d ? *d : rt::Decimal(0);
}

std::string moneyText(const rt::Decimal& d) { return rt::formatDecimal(d, "0.00"); }

// Text made of spaces counts as blank, and so does empty text, because in both cases no other
// character is found.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

w_sales_pos::w_sales_pos() {
    declareClass("w_sales_pos");
    // The SetDataObject calls below look the definitions up by name, so this comes first.
    registerSalesPosDefinitions();
    setTitle(kPosTitle);
    setWindowType(rt::WindowType::Popup);
    setWidth(3240);
    setHeight(2180);
    auto button = [this](const char* name, const char* text, int x, int y) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, y);
        b->resize(300, 104);
        return b;
    };
    auto label = [this](const char* name, const char* text, int x, int y, int w) {
        auto* t = add<rt::StaticText>(name);
        t->setText(text);
        t->setAlignment(rt::Alignment::Right);
        t->move(x, y);
        t->resize(w, 72);
        return t;
    };
    auto edit = [this](const char* name, int x, int y, int w) {
        auto* e = add<rt::SingleLineEdit>(name);
        e->move(x, y);
        e->resize(w, 92);
        return e;
    };
    auto radio = [this](const char* name, const char* text, int x, int y) {
        auto* r = add<rt::RadioButton>(name);
        r->setText(text);
        r->move(x, y);
        r->resize(300, 80);
        return r;
    };
    // Holds the header row of the line being added. It is a store for values, hidden and kept out
    // of the layout.
    dw_3 = add<rt::dw::DataWindow>("dw_3");
    dw_3->SetDataObject(kSaleHeadDataObject);
    dw_3->move(40, 2090);
    dw_3->resize(10, 10);
    dw_3->setVisible(false);
    cb_3 = button("cb_3", "合计", 680, 1640);
    rb_4 = radio("rb_4", "会员", 90, 250);
    rb_3 = radio("rb_3", "散客", 420, 250);
    cb_1 = button("cb_1", "保存", 2520, 1890);
    rb_2 = radio("rb_2", "会员卡付款", 70, 1840);
    rb_2->resize(400, 80);
    rb_1 = radio("rb_1", "现金付款", 70, 1950);
    rb_1->resize(400, 80);
    st_6 = label("st_6", "找零：", 1830, 1910, 200);
    // The amounts due, received and given back are number fields of money: they stand right and show
    // two places.
    auto amount = [this](const char* name, int x, int y, int w) {
        auto* e = add<rt::NumberEdit>(name, kCardAmountMask);
        e->move(x, y);
        e->resize(w, 92);
        return e;
    };
    sle_4 = amount("sle_4", 2040, 1900, 380);
    sle_3 = amount("sle_3", 1420, 1900, 380);
    st_5 = label("st_5", "实收金额：", 1110, 1910, 300);
    st_4 = label("st_4", "应收金额：", 460, 1910, 310);
    sle_2 = amount("sle_2", 780, 1900, 300);
    sle_2->setDisplayOnly(true);  // the lines' total, never typed
    // What the guest hands over is money a sale's total can come to.
    corefun::giveMeaning(*sle_3, corefun::Figure::MoneyTotal, "实收金额");
    // The change is worked out from the amounts received and due, never typed: a figure typed there was
    // replaced by the worked-out one, or refused in words about the amount received.
    sle_4->setDisplayOnly(true);
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->SetDataObject(kSaleCardDataObject);
    dw_2->move(40, 400);
    dw_2->resize(3140, 180);
    cb_2 = button("cb_2", "读卡", 1700, 245);
    cb_8 = button("cb_8", "关闭", 2860, 1890);
    cb_7 = button("cb_7", "结算", 1000, 1640);
    cb_6 = button("cb_6", "新增商品", 40, 1640);
    cb_5 = button("cb_5", "删除商品", 360, 1640);
    p_1 = add<rt::Picture>("p_1");
    p_1->move(2960, 20);
    p_1->resize(200, 120);
    p_1->setVisible(false);  // no picture of its own
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText(kPosTitle);
    st_3->setWeight(700);
    st_3->setBackColor(536870912);
    st_3->move(40, 40);
    st_3->resize(1200, 100);
    sle_1 = edit("sle_1", 1110, 250, 560);
    st_1 = label("st_1", "会员卡号：", 780, 260, 320);
    dw_1 = add<widgets::wfc_u_dw>("dw_1");
    dw_1->SetDataObject(kSaleLinesDataObject);
    corefun::giveMeaning(*dw_1, "jia", corefun::Figure::Money, "单价");
    corefun::giveMeaning(*dw_1, "shu", corefun::Figure::Quantity, "数量");
    corefun::giveMeaning(*dw_1, "zk", corefun::Figure::Fraction, "折扣");
    dw_1->move(40, 660);
    dw_1->resize(3140, 940);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->setText("会员卡");
    gb_2->move(760, 180);
    gb_2->resize(2420, 200);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("顾客类型");
    gb_1->move(40, 180);
    gb_1->resize(700, 200);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->setText("商品");
    gb_3->move(20, 600);
    gb_3->resize(3180, 1170);
    gb_4 = add<rt::GroupBox>("gb_4");
    gb_4->setText("结算");
    gb_4->move(20, 1790);
    gb_4->resize(3180, 290);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->move(0, 0);
    r_1->resize(3240, 160);
    r_1->setFillColor(536870912);  // transparent: a frame around the title
    r_1->setLineColor(rt::rgb(160, 160, 160));
    st_7 = label("st_7", "卡密码：", 2040, 260, 260);
    sle_5 = edit("sle_5", 2310, 250, 420);
    sle_5->setPassword(true);
    // All five fields start at 0 and four then get a place; sle_2 stays at 0 because it is
    // computed and needs no stop.
    for (rt::SingleLineEdit* e : {sle_1, sle_5, sle_2, sle_3, sle_4}) e->setTabOrder(0);
    sle_1->setTabOrder(10);
    sle_5->setTabOrder(20);
    dw_1->setTabOrder(30);
    sle_3->setTabOrder(40);
    sle_4->setTabOrder(50);

    on("open", [this](rt::EventArgs&) {
        rt::sql::Transaction& tx = corefun::sqlca();
        dw_2->SetTransObject(&tx);
        dw_2->Modify("datawindow.readonly=yes");
        dw_1->SetTransObject(&tx);
        startWalkIn();
        return 0L;
    });
    // Member sale: card payment is forced by checking rb_2 and disabling cash. The password field
    // opens if an already accepted card has a password; with no card yet it stays closed until
    // acceptCard() runs.
    rb_4->on("clicked", [this](rt::EventArgs&) {
        sle_1->setEnabled(true);
        sle_5->setEnabled(cardAsksPassword());
        rb_2->setChecked(true);
        rb_1->setChecked(false);
        rb_2->setEnabled(true);
        rb_1->setEnabled(false);
        return 0L;
    });
    // Walk-in sale: cash is forced. is_card_no and the card grid are left alone here, so lines may
    // still carry the member's data; store() relabels them when the sale is paid in cash.
    rb_3->on("clicked", [this](rt::EventArgs&) {
        sle_1->setEnabled(false);
        sle_5->setEnabled(false);
        rb_2->setChecked(false);
        rb_1->setChecked(true);
        rb_2->setEnabled(false);
        rb_1->setEnabled(true);
        return 0L;
    });
    for (rt::SingleLineEdit* e : {sle_1, sle_2, sle_4})
        e->on("key", [this](rt::EventArgs& a) {
            if (a.argLong(0) != rt::KeyEnter) return 0L;
            acceptCard(true);
            return 1L;
        });
    // Skips the checks of a typed number and reloads the card already held in is_card_no.
    cb_2->on("clicked", [this](rt::EventArgs&) {
        acceptCard(false);
        return 0L;
    });
    // The header comes first, because the new line copies its id into id_2.
    cb_6->on("clicked", [this](rt::EventArgs&) {
        wf_new_header();
        wf_add_line();
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        if (rb_4->checked() && sle_1->text().empty()) {
            rt::messageBox(title(), kTypeCardFirst);
            return 0L;
        }
        if (!a.argString(3).empty() && dw_1->RowCount() > 0) {
            rt::open("w_find_cp", this);
            return 0L;
        }
        rt::messageBox(title(), kAddGoodsFirst);
        dw_1->setFocus();
        return 0L;
    });
    dw_1->on("editchanged", [this](rt::EventArgs& a) {
        if (dw_1->RowCount() >= 1) {
            const std::string column = dw_1->GetColumnName();
            const bool figure = column == "jia" || column == "shu" || column == "zk";
            // Takes the text into the row while it is still being typed, so amounts follow each
            // keystroke instead of waiting for the cell to be left.
            if (dw_1->takeTypedText(a.argString(2))) {
                const long row = dw_1->GetRow();
                if (row > 0) {
                    // wf_compute_line() reads the discount from this member and not from the row.
                    // Without this step it would use the discount of the line handled before.
                    gd_line_zk = dw_1->GetItem(row, "zk");
                    if (figure) wf_compute_line();
                }
            }
        }
        // Refreshes the amount due on every edit, through the same handler as the total button.
        cb_3->triggerEvent("clicked");
        return 0L;
    });
    // Enter moves on through the grid's cells as Tab would.
    dw_1->on("ue_enter_pressed", [this](rt::EventArgs&) {
        widgets::gridTab(*dw_1);
        return 1L;
    });
    widgets::tellColumnFormatOnItemError(*dw_1);
    // The save tells a failure itself, after its rollback.
    dw_1->overrideEvent("dberror", [](rt::EventArgs&) { return 1L; });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        // With no current row nothing is deleted, but settling still runs. It renews the total
        // when lines remain and the current one has a quantity, and reports an empty grid
        // otherwise.
        if (dw_1->GetRow() > 0) dw_1->DeleteRow(dw_1->GetRow());
        cb_7->triggerEvent("clicked");
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        total();
        return 0L;
    });
    cb_7->on("clicked", [this](rt::EventArgs&) {
        settle();
        return 0L;
    });
    sle_3->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEnter) {
            receivedEntered();
            return 1L;
        }
        // Any key other than Enter makes the walk-in choice available again after acceptCard() has
        // locked it.
        rb_3->setEnabled(true);
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_8->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_sales_pos::wf_new_header() {
    // Clearing first keeps the header at one row, so wf_add_line() reads the id just made.
    dw_3->Reset();
    const std::string id = nextConsumptionId();
    const long row = dw_3->InsertRow(0);
    dw_3->ScrollToRow(row);
    dw_3->SetColumn("bianhao");
    const long card = dw_2->GetRow();
    dw_3->SetItem(row, "id", rt::Value(id));
    // Without a card the grid may still hold the blank row from startWalkIn(), so the copied
    // number and name can be null even when a row exists.
    dw_3->SetItem(row, "bianhao", card > 0 ? dw_2->GetItem(card, "会员卡号") : rt::Value::null(rt::Kind::String));
    dw_3->SetItem(row, "name", card > 0 ? dw_2->GetItem(card, "会员姓名") : rt::Value::null(rt::Kind::String));
    dw_3->SetItem(row, "riqi", rt::Value(rt::DateTime{rt::Date::today(), rt::Time{}}));
    dw_3->SetItem(row, "io", rt::Value("t"));
}

void w_sales_pos::wf_add_line() {
    const long card = dw_2->GetRow();
    const std::string cardNo = card > 0 ? textOf(dw_2->GetItem(card, "会员卡号")) : std::string();
    // Tests the card number and not the row count, because a walk-in sale also has a row in the
    // card grid, an empty one.
    const bool walkIn = blank(cardNo);
    const long row = dw_1->InsertRow(0);
    dw_1->ScrollToRow(row);
    dw_1->SetRow(row);
    dw_1->SetColumn("bianhao");
    dw_1->setFocus();
    // A provisional id: store() replaces it with the number of the line's stock document, and id_2
    // with the number of the sale's first document.
    dw_1->SetItem(row, "id", rt::Value(nextConsumptionId()));
    dw_1->SetItem(row, "id_2", dw_3->GetRow() > 0 ? dw_3->GetItem(dw_3->GetRow(), "id") : rt::Value::null(rt::Kind::String));
    dw_1->SetItem(row, "b_1", rt::Value(walkIn ? nextConsumptionId() : cardNo));
    // Reading the row is valid here, since a card number that is not blank can only have come from
    // a row above 0.
    dw_1->SetItem(row, "b_2", walkIn ? rt::Value(kWalkInName) : dw_2->GetItem(card, "会员姓名"));
    dw_1->SetItem(row, "b_3", rt::Value(rt::DateTime{rt::Date::today(), rt::Time{}}));
    dw_1->SetItem(row, "io", rt::Value("t"));
}

// Amounts to the cent, so what the lines show, what is stored and what is charged are the same figures.
void w_sales_pos::wf_compute_line() {
    const long row = dw_1->GetRow();
    if (row < 1) return;
    const rt::Value shu = dw_1->GetItem(row, "shu"), jia = dw_1->GetItem(row, "jia");
    const rt::Value& zk = gd_line_zk;
    // The amount is rounded once, from the full product. 7 pieces at 9.99 with discount 0.85 make
    // 59.4405, stored as 59.44; multiplying the rounded unit price 8.49 by 7 would give 59.43. If
    // any of the three figures is missing the amount is 0, so an unfinished line does not blank
    // the total.
    const rt::Decimal jine = shu.isNull() || jia.isNull() || zk.isNull()
                                 ? rt::Decimal(0)
                                 : cents(shu.toDecimal() * jia.toDecimal() * zk.toDecimal());
    // The discounted unit price needs no quantity, so it appears as soon as price and discount are
    // there: 9.99 times 0.85 gives 8.4915, shown as 8.49.
    const rt::Decimal zkJine = jia.isNull() || zk.isNull() ? rt::Decimal(0) : cents(jia.toDecimal() * zk.toDecimal());
    dw_1->SetItem(row, "jine", rt::Value(jine));
    dw_1->SetItem(row, "zk_jine", rt::Value(zkJine));
}

// Loads a card for the sale. With typed set, the number in sle_1 must pass the length, state and
// existence checks before it replaces is_card_no; otherwise the number accepted earlier is read
// again. A refusal returns before anything is replaced, so an earlier card stays in force.
void w_sales_pos::acceptCard(bool typed) {
    if (rb_3->checked()) {
        rt::messageBox(kRemindTitle, kWalkInChosen);
        return;
    }
    rt::sql::Transaction& tx = corefun::sqlca();
    if (typed) {
        const std::string number = sle_1->text();
        const std::string refused = cardNumberRefusal(requiredCardLength(tx), number);
        if (number.empty() || !refused.empty()) {
            // An empty number is refused even when cardNumberRefusal() has nothing to say about
            // it, and then gets the length message.
            rt::messageBox(kNoteTitle, refused.empty() ? std::string(kCardLengthWrong) : refused);
            return;
        }
        rt::Value state = rt::Value::null(rt::Kind::String);
        tx.selectInto("select \"卡状态\" from member_card where \"会员卡号\" = ?", {&state}, {rt::Value(number)});
        // A null state reads as empty text and is refused like any state other than 启用.
        if (textOf(state) != "启用") {
            rt::messageBox(kNoteTitle, kCardNotEnabled);
            return;
        }
        rt::Value found = rt::Value(0LL);
        tx.selectInto("select count(*) from member_card where \"会员卡号\" = ?", {&found}, {rt::Value(number)});
        if (found.isNull() || found.toLong() == 0) {
            rt::messageBox(kNoteTitle, kCardMissing);
            sle_1->setText("");
            sle_1->setFocus();
            return;
        }
        is_card_no = number;
    }
    // With a card loaded the sale should not slip back to walk-in. Typing in sle_3, too small an
    // amount received, or startWalkIn() unlocks the choice again.
    rb_3->setEnabled(false);
    dw_2->SetTransObject(&tx);
    dw_2->Retrieve({rt::Value(is_card_no)});
    // The password is asked for only when the card has one.
    sle_5->setEnabled(cardAsksPassword());
    // Drops a password typed for a previous card, so it is not carried along in a field that is
    // now closed.
    if (!sle_5->enabled()) sle_5->setText("");
}

// The first test spares a query when no card has been accepted.
bool w_sales_pos::cardAsksPassword() { return !is_card_no.empty() && cardHasPassword(corefun::sqlca(), is_card_no); }

// Adds up the line amounts, for example 12.50 and 7.50 to 20.00. One null amount makes the whole
// total unknown, not too low; an empty grid gives 0.
std::optional<rt::Decimal> w_sales_pos::linesTotal() const {
    rt::Decimal sum(0);
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        const rt::Value v = dw_1->GetItem(r, "jine");
        if (v.isNull()) return std::nullopt;
        sum += v.toDecimal();
    }
    return sum;
}

void w_sales_pos::total() {
    // Without lines the field keeps what it shows; clearSale() is what empties it.
    if (dw_1->RowCount() < 1) return;
    const auto sum = linesTotal();
    sle_2->setText(sum ? moneyText(*sum) : std::string());
}

// Prepares payment: refreshes the amount due and moves to the amount received. It looks at the
// quantity of the current line alone; save() checks all of them.
void w_sales_pos::settle() {
    if (dw_1->RowCount() < 1) {
        rt::messageBox(kRemindTitle, kNoGoodsChosen);
        return;
    }
    const long row = dw_1->GetRow();
    if (row > 0 && dw_1->GetItem(row, "shu").isNull()) {
        rt::messageBox(kRemindTitle, kNoQuantity);
        return;
    }
    cb_3->triggerEvent("clicked");
    sle_3->setFocus();
}

void w_sales_pos::receivedEntered() {
    const rt::Decimal due = amountOf(sle_2->text()), received = amountOf(sle_3->text());
    // Enter takes the amount received as leaving the field does: shown with its two places.
    if (!sle_3->text().empty()) sle_3->setText(moneyText(received));
    // For 86.50 due, 100 received gives 13.50 in change and 86.50 gives 0.00. An amount that is
    // too small returns before the change field is touched.
    if (due > received) {
        rt::messageBox(title(), kReceivedLess);
        rb_3->setEnabled(true);
        return;
    }
    sle_4->setText(moneyText(received - due));
}

// Every line names a stored goods item, a quantity above zero and a price and discount that money can hold;
// the amounts are then worked out again from them, so the stored lines agree with their figures.
bool w_sales_pos::linesAreSound() {
    rt::sql::Transaction& tx = corefun::sqlca();
    // The first pass only checks and the second one writes, so a refused line leaves every line's
    // amounts as they were.
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        // Moves to the offending line before the message appears, so the user sees which one is
        // meant, and returns false for the caller to pass on.
        auto refuse = [&](const char* text) {
            dw_1->ScrollToRow(r);
            dw_1->SetRow(r);
            rt::messageBox(kRemindTitle, text);
            dw_1->setFocus();
            return false;
        };
        const std::string code = textOf(dw_1->GetItem(r, "bianhao"));
        rt::Value found = rt::Value(0LL);
        // A failed query is refused in the same way as an unknown goods number, so no line goes on
        // without a goods row having been found.
        if (code.empty() ||
            tx.selectInto("select count(*) from goods where \"商品编号\" = ?", {&found}, {rt::Value(code)}) != 0 ||
            found.isNull() || found.toLong() < 1)
            return refuse(inventory::kUnknownGoods);
        const rt::Value shu = dw_1->GetItem(r, "shu"), jia = dw_1->GetItem(r, "jia"), zk = dw_1->GetItem(r, "zk");
        // A missing quantity has its own message, so it is tested before the range check.
        if (shu.isNull()) return refuse(kNoQuantity);
        if (!corefun::figureRefusal(corefun::Figure::Quantity, shu, "").empty()) return refuse(kBadSaleQuantity.c_str());
        if (jia.isNull() || !corefun::figureRefusal(corefun::Figure::Money, jia, "").empty())
            return refuse(kBadSalePrice.c_str());
        if (zk.isNull() || !corefun::figureRefusal(corefun::Figure::Fraction, zk, "").empty())
            return refuse(kBadDiscount.c_str());
    }
    // wf_compute_line() works on the current row, so the loop moves that row along and then puts
    // the user's position back.
    const long current = dw_1->GetRow();
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        dw_1->SetRow(r);
        gd_line_zk = dw_1->GetItem(r, "zk");
        wf_compute_line();
    }
    if (current > 0) dw_1->SetRow(current);
    return true;
}

// Takes the sale from checks to storage, receipt and clearing. Each return before store() leaves
// the database untouched and the lines in the grid, so the user can correct them and press save
// again.
void w_sales_pos::save() {
    if (dw_1->RowCount() < 1) {
        rt::messageBox(kRemindTitle, kNoGoodsChosen);
        return;
    }
    // Moves text still being edited into the row; otherwise the checks and the stored line would
    // miss the last figure typed.
    if (dw_1->AcceptText() != 1) return;
    // The amount received goes on the receipt: never one its field refuses.
    if (!corefun::fieldsPass({sle_3})) return;
    // Every line's quantity, not only the current one's: a line without one would be stored without one.
    for (long r = 1; r <= dw_1->RowCount(); ++r)
        if (dw_1->GetItem(r, "shu").isNull()) {
            dw_1->ScrollToRow(r);
            dw_1->SetRow(r);
            rt::messageBox(kRemindTitle, kNoQuantity);
            return;
        }
    if (!linesAreSound()) return;
    total();
    // Taken from the lines as decimals, not from the text of sle_2, so the charge equals the sum
    // of the stored amounts.
    const rt::Decimal due = linesTotal().value_or(rt::Decimal(0));
    if (due.isZero()) {
        rt::messageBox(kRemindTitle, kZeroAmount);
        return;
    }
    const bool walkIn = rb_3->checked();
    if (!walkIn) {
        if (!rb_2->checked()) return;
        // Puts the accepted number back in the field, so a number typed later but never checked
        // does not look like the card being charged.
        sle_1->setText(is_card_no);
        // An early answer for the user, read before the unit of work starts. A balance that falls
        // in between is still caught by the Short result of chargeCard(). A null balance counts as
        // 0.
        rt::Value balance = rt::Value::null(rt::Kind::Decimal);
        if (!is_card_no.empty())
            corefun::sqlca().selectInto("select \"卡余额\" from member_card where \"会员卡号\" = ?", {&balance},
                                        {rt::Value(is_card_no)});
        if ((balance.isNull() ? rt::Decimal(0) : balance.toDecimal()) < due) {
            rt::messageBox(kRemindTitle, kBalanceShort);
            return;
        }
    }
    // Filled by store() with one number per line, in grid order, and used afterwards to read the
    // stored lines for the receipt.
    std::vector<std::string> ids;
    if (!store(!walkIn, due, ids)) return;
    // The card as the sale left it shows under the receipt question.
    if (!walkIn && dw_2->RowCount() > 0) dw_2->Retrieve({rt::Value(is_card_no)});
    if (rt::messageBox(kReceiptQuestionTitle, kReceiptQuestion, rt::Icon::Question, rt::Buttons::YesNo, 2) == 1)
        printReceipt(ids, !walkIn, due);
    // Comes after the receipt, because printReceipt() still needs the card number and the amounts
    // received and given back.
    clearSale();
}

// One unit of work: for each line its goods-out document (numbered from the stored sequence, lowering the
// stock), the lines under those numbers, and for a card payment the password, the charge and the points.
bool w_sales_pos::store(bool byCard, const rt::Decimal& due, std::vector<std::string>& ids) {
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::sql::UnitOfWork unit(tx);
    auto fail = [&] { return corefun::failUnit(unit, "数据", kSaleSaveFailed); };
    // Rolls back before showing the message, so the transaction does not stay open while the user
    // reads it.
    auto refuse = [&](const char* text) {
        unit.rollback();
        rt::messageBox(kRemindTitle, text);
        return false;
    };
    if (!unit.ok()) return fail();
    if (byCard && !checkCardPassword(tx, is_card_no, sle_5->text(), NoPassword::Accept)) {
        // The password check also returns false when its query fails; SQLCode separates that
        // database error from a wrong password.
        if (tx.SQLCode == -1) return fail();
        refuse(kPasswordWrong);
        sle_5->setFocus();
        return false;
    }
    // Read once, so all stock documents, lines and the card charge of a sale carry the same time.
    const rt::DateTime now = corefun::recordClock();
    const std::string cashier = corefun::globals().gs_operator_name;
    const rt::Value member = dw_2->RowCount() > 0 ? dw_2->GetItem(1, "会员姓名") : rt::Value::null(rt::Kind::String);
    // Becomes the number of the first line's document and ties the sale together: lines numbered
    // N1, N2 and N3 keep those as id, and all three get N1 as id_2. The card charge refers to N1
    // too.
    std::string sale;
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        // Every line is the customer's the sale is paid by: the card charged, or a walk-in paying cash.
        if (byCard) {
            dw_1->SetItem(r, "b_1", rt::Value(is_card_no));
            dw_1->SetItem(r, "b_2", member);
        } else if (textOf(dw_1->GetItem(r, "b_2")) != kWalkInName) {
            // Reached by a line added while a card was loaded when the sale is then paid in cash.
            // It gets a fresh customer id and the walk-in name in place of the member's.
            dw_1->SetItem(r, "b_1", rt::Value(nextConsumptionId()));
            dw_1->SetItem(r, "b_2", rt::Value(kWalkInName));
        }
        inventory::StockLine line;
        line.goodsCode = textOf(dw_1->GetItem(r, "bianhao"));
        line.outKind = kSaleOutKind;
        line.quantity = dw_1->GetItem(r, "shu");
        line.when = now;
        rt::Value name = rt::Value::null(rt::Kind::String), category = name, unitName = name;
        rt::Value cost = rt::Value::null(rt::Kind::Decimal);
        // Goods data is read again inside the unit of work, so the stock document does not depend
        // on names shown in the grid.
        if (tx.selectInto("select \"商品名称\", \"商品类别\", \"商品单位\", \"进货价格\" from goods where \"商品编号\" = ?",
                          {&name, &category, &unitName, &cost}, {rt::Value(line.goodsCode)}) != 0)
            return fail();
        line.goodsName = textOf(name);
        line.category = textOf(category);
        line.unit = textOf(unitName);
        // The stock document carries the purchase price 进货价格; the selling price stays in the
        // consumption line.
        line.price = cost;
        std::string number;
        if (!inventory::writeStockDocument(tx, inventory::StockKind::Out, line, now, number)) return fail();
        if (sale.empty()) sale = number;
        ids.push_back(number);
        dw_1->SetItem(r, "id", rt::Value(number));
        dw_1->SetItem(r, "id_2", rt::Value(sale));
        dw_1->SetItem(r, "b_3", rt::Value(now));
        dw_1->SetItem(r, "操作员", rt::Value(cashier));
        dw_1->SetItem(r, "付款方式", rt::Value(byCard ? kPaidByCard : kPaidInCash));
    }
    // The second argument keeps the rows' update flags. If the charge or commit fails afterwards,
    // the rows still count as unsaved and another attempt writes them again; ResetUpdate() clears
    // the flags once the commit has succeeded.
    if (dw_1->Update(true, false) != 1 || tx.SQLCode == -1) return fail();
    if (byCard) {
        // Comes after the lines, as it needs the sale number. Any result but Done rolls back the
        // stock documents and the lines with it, so goods never leave stock unpaid by the card.
        switch (chargeCard(tx, is_card_no, due, sale, &id_points, rt::Decimal(0), now)) {
            case Charge::Done:
                break;
            case Charge::Short:
                return refuse(kBalanceShort);
            case Charge::NotInUse:
                return refuse(kCardNotEnabled);
            case Charge::Failed:
                return fail();
        }
    }
    if (unit.commit() != 0) return fail();
    dw_1->ResetUpdate();
    return true;
}

// The receipt of the sale just committed, from the lines as stored.
void w_sales_pos::printReceipt(const std::vector<std::string>& ids, bool byCard, const rt::Decimal& due) {
    f_print();
    const PrintTitles& t = printTitles();
    std::vector<std::string> lines;
    for (const std::string* title : {&t.gs_print_title_1, &t.gs_print_title_2, &t.gs_print_title_3, &t.gs_print_title_4})
        if (!title->empty()) lines.push_back(*title);
    rt::sql::Transaction& tx = corefun::sqlca();
    lines.push_back("单号：" + (ids.empty() ? std::string() : ids.front()));
    std::string customer;
    // Reads each line back from the table instead of the grid, so the receipt shows what was
    // committed.
    for (const std::string& id : ids) {
        rt::Value n = rt::Value::null(rt::Kind::String), card = n, who = n;
        rt::Value q = rt::Value::null(rt::Kind::Decimal), a = q;
        tx.selectInto("select name, shu, jine, b_1, b_2 from member_consumption_line where id = ?",
                      {&n, &q, &a, &card, &who}, {rt::Value(id)});
        // An empty customer marks the first pass, which adds the customer line and the column
        // heading once. Both forms begin with fixed text, so it is never empty again.
        if (customer.empty()) {
            customer = byCard ? "会员卡号：" + textOf(card) + "  " + textOf(who) : std::string("顾客：") + kWalkInName;
            lines.push_back(customer);
            lines.push_back("商品            数量      金额");
        }
        lines.push_back(textOf(n) + "  " + (q.isNull() ? "0" : rt::decimalText(q.toDecimal())) + "  " +
                        (a.isNull() ? "0.00" : rt::formatDecimal(a.toDecimal(), "#,##0.00")));
    }
    lines.push_back("合计：" + moneyText(due) + "  元");
    if (byCard) {
        // Read after the commit, so the printed balance already has this sale taken off.
        rt::Value balance = rt::Value::null(rt::Kind::Decimal);
        tx.selectInto("select \"卡余额\" from member_card where \"会员卡号\" = ?", {&balance}, {rt::Value(is_card_no)});
        lines.push_back("卡付：" + moneyText(due) + "  元");
        lines.push_back("卡余额：" + (balance.isNull() ? std::string("0.00") : moneyText(balance.toDecimal())) + "  元");
    } else if (!sle_3->text().empty()) {
        lines.push_back("实收：" + moneyText(amountOf(sle_3->text())) + "  元");
        // Change is printed only if it was worked out, which needs Enter in the amount received.
        if (!sle_4->text().empty()) lines.push_back("找零：" + moneyText(amountOf(sle_4->text())) + "  元");
    }
    lines.push_back("日期：" + rt::formatDateTime(rt::DateTime::now(), "yyyy/mm/dd hh:mm"));
    lines.push_back("收银员：" + corefun::globals().gs_operator_name);
    // The lines are kept before printing starts, so they are there even when the printer reports
    // an error.
    receipt_ = lines;
    const std::string error = printReceiptLines(lines, "商品销售小票");
    // A printing error is reported and nothing more: the sale is committed and stays so.
    if (!error.empty()) rt::messageBox(title(), "小票打印失败：" + error, rt::Icon::StopSign);
}

// A saved sale leaves the window: its lines, header and figures go, and the next sale is a walk-in sale
// until a card is read again.
void w_sales_pos::clearSale() {
    dw_1->Reset();
    dw_3->Reset();
    for (rt::SingleLineEdit* e : {sle_2, sle_3, sle_4, sle_5}) e->setText("");
    // Also forgets the card, so the next sale cannot be charged to the previous customer.
    startWalkIn();
}

// A walk-in sale paid in cash with no card loaded; choosing the member kind asks for the card.
void w_sales_pos::startWalkIn() {
    is_card_no.clear();
    dw_2->Reset();
    // Leaves one empty row in the card grid. Code that asks whether a card is loaded must
    // therefore look at the card number, not at the row count.
    dw_2->InsertRow(0);
    sle_1->setText("");
    // Each button's check mark and enabled state is set directly, since the clicked handlers are
    // not triggered from here.
    rb_4->setChecked(false);
    rb_3->setChecked(true);
    rb_3->setEnabled(true);
    rb_1->setChecked(true);
    rb_1->setEnabled(true);
    rb_2->setChecked(false);
    rb_2->setEnabled(false);
    sle_1->setEnabled(false);
    sle_5->setEnabled(false);
}

}  // namespace card
