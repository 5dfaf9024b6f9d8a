/*
 * Runs the check-out of a table together with the tables merged into its group. Opening the window
 * finds the group head, fills the tree and filters the lines (dw_1) and bills (dw_4) to that
 * group; picking a tree item filters the same two grids anew and works out the amount due.
 * Ordinary, joint and member check-outs each collect the typed amounts into a CheckoutPayment and
 * end in settleShown, which passes the rows on display to the settlement service. The table being
 * settled is kept in both cb_3 and is_checkout_table, the kind in is_checkout_type, and busy_
 * stops a second check-out from starting inside the first. The filters must therefore be in place
 * before a total is shown or a settlement begins.
 */
#include "tableservice/w_customer_tale_check_out_leave1.h"

#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/busy_hint.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"
#include "tableservice/checkout_definitions.h"
#include "tableservice/checkout_print.h"
#include "tableservice/checkout_service.h"
#include "runtime/sql/unit_of_work.h"
#include "corefun/fail_unit.h"
#include "tableservice/desk_payment.h"
#include "tableservice/w_customer_union_pay2.h"
#include "toolbar/m_main.h"

#include <optional>

namespace tableservice {

namespace {

using corefun::sqlca;

// Null reads as "", so callers such as groupHeadOf and readRule compare plain strings and need no
// null test of their own.
std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

// The sum of 总金 over the rows the grid shows; null once a row has none.
rt::Value sumOfLines(const rt::dw::Engine& dw) {
    rt::Decimal total(0);
    // Rows count from 1, and filtered-out rows are not counted. Lines of 12.50 and 8.00 give
    // 20.50; an empty grid gives 0, not null.
    for (long r = 1, n = dw.RowCount(); r <= n; ++r) {
        rt::Value v = dw.GetItem(r, "总金");
        // One unknown amount makes the whole total unknown, so the callers blank the money boxes
        // instead of showing a sum that is too low.
        if (v.isNull()) return rt::Value::null(rt::Kind::Decimal);
        total += v.toDecimal();
    }
    return rt::Value(total);
}

rt::EditMask* amountBox(rt::Window& w, const char* name) {
    auto* e = w.add<rt::EditMask>(name);
    e->setMask("####0.00", rt::EditMask::MaskType::Decimal);
    return e;
}

}  // namespace

// The constructors of both check-out windows call this, so the three payment boxes carry the same
// meanings in each.
void givePaymentMeanings(rt::EditMask& received, rt::EditMask& paid, rt::EditMask& change) {
    corefun::giveMeaning(received, corefun::Figure::Money, "实收金额");
    corefun::giveMeaning(paid, corefun::Figure::Money, "宾客支付");
    corefun::giveMeaning(change, corefun::Figure::Money, "找零");
}

// Two decimals are fixed here for captions: 12.5 becomes "12.50".
std::string moneyText(const rt::Decimal& d) { return rt::formatDecimal(d, "####0.00"); }
// No format is given here, because the text goes into edit masks that carry their own ####0.00.
std::string plainMoney(const rt::Decimal& d) { return rt::decimalText(d); }

// Builds the controls and wires the events but reads no bills: the database is first asked in
// openWindow, once the table number has been passed in.
w_customer_tale_check_out_leave1::w_customer_tale_check_out_leave1() {
    declareClass("w_customer_tale_check_out_leave1");
    registerCheckoutDefinitions();
    setTitle("宾客结帐");
    setWindowType(rt::WindowType::Popup);
    setWidth(3600);
    setHeight(2200);

    auto caption = [this](const char* name, const char* text, int x, int y, int w) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, y);
        b->resize(w, 90);
        return b;
    };
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    // The remark sits beside its caption, below the check-out type row (nothing overlaps a caption).
    sle_1->move(2800, 1560);
    sle_1->resize(700, 90);
    sle_1->setTabOrder(40);
    em_6 = amountBox(*this, "em_6");
    em_6->move(2800, 1100);
    em_6->resize(700, 90);
    em_6->setTabOrder(10);
    // types, radios and radioNames are parallel arrays, and typeTexts below repeats their order; a
    // change to one must be made in all of them. The captions are data as well, since checkedType
    // returns a button's text as the check-out type.
    const char* types[] = {"退单", "免费", "挂帐", "签单", "现金"};
    rt::RadioButton** radios[] = {&rb_5, &rb_4, &rb_3, &rb_2, &rb_1};
    const char* radioNames[] = {"rb_5", "rb_4", "rb_3", "rb_2", "rb_1"};
    // Positions run from right to left: 退单 (i = 0) stands at 2400 + 4 * 220 = 3280 and 现金 (i = 4)
    // at 2400.
    for (int i = 0; i < 5; ++i) {
        *radios[i] = add<rt::RadioButton>(radioNames[i]);
        (*radios[i])->setText(types[i]);
        (*radios[i])->move(2400 + (4 - i) * 220, 1430);
        (*radios[i])->resize(210, 80);
    }
    rb_1->setChecked(true);
    cb_1 = caption("cb_1", "结帐单号:", 2400, 40, 1100);
    cb_2 = caption("cb_2", "餐台", 2400, 150, 400);
    cb_3 = caption("cb_3", "", 2800, 150, 700);
    cb_4 = caption("cb_4", "消费金额", 2400, 260, 400);
    cb_5 = caption("cb_5", "", 2800, 260, 700);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(700, 260);
    dw_1->resize(1650, 1500);
    cb_12 = caption("cb_12", "实收金额", 2400, 990, 400);
    em_2 = amountBox(*this, "em_2");
    em_2->move(2800, 990);
    em_2->resize(700, 90);
    cb_15 = caption("cb_15", "应收金额", 2400, 880, 400);
    em_4 = amountBox(*this, "em_4");
    em_4->move(2800, 880);
    em_4->resize(700, 90);
    // The due amount comes from the lines and the discount, so it cannot be typed over. The paid,
    // received and change boxes stay open to typing and are read by typedAmounts.
    em_4->setDisplayOnly(true);
    cb_16 = caption("cb_16", "宾客支付", 2400, 1100, 400);
    cb_17 = caption("cb_17", "找零", 2400, 1210, 400);
    cb_18 = caption("cb_18", "联合结帐(F9)", 2400, 1700, 540);
    cb_19 = caption("cb_19", "会员结帐(F7)", 2960, 1700, 540);
    cb_20 = caption("cb_20", "结帐(F3)", 2400, 1810, 540);
    cb_21 = caption("cb_21", "关闭(F4)", 2960, 1810, 540);
    cb_22 = caption("cb_22", "结帐区:", 700, 150, 1650);
    cb_25 = caption("cb_25", "在店宾客", 20, 40, 650);
    tv_1 = add<rt::TreeView>("tv_1");
    tv_1->move(20, 150);
    tv_1->resize(650, 1300);
    // Pictures are numbered in the order they are added: wf_fill_group_tree passes 1 for a head or
    // the no-guest entry and 2 for a merged table.
    tv_1->addPicture("pics\\kt.ico");
    tv_1->addPicture("pics\\zt.ico");
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_5 = add<rt::GroupBox>("gb_5");
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->setVisible(false);
    dw_3 = add<rt::dw::DataWindow>("dw_3");
    dw_3->setVisible(false);
    cb_23 = caption("cb_23", "结帐方式", 2400, 1330, 400);
    tv_2 = add<rt::TreeView>("tv_2");
    tv_2->move(20, 1480);
    tv_2->resize(650, 600);
    dw_4 = add<rt::dw::DataWindow>("dw_4");
    dw_4->setVisible(false);
    dw_5 = add<rt::dw::DataWindow>("dw_5");
    dw_5->setVisible(false);
    em_7 = amountBox(*this, "em_7");
    em_7->move(2800, 1210);
    em_7->resize(700, 90);
    em_7->setTabOrder(20);
    givePaymentMeanings(*em_2, *em_6, *em_7);
    cb_14 = caption("cb_14", "备注", 2400, 1560, 400);
    sle_3 = add<rt::SingleLineEdit>("sle_3");
    sle_3->resize(10, 10);
    sle_3->setTabOrder(30);
    dw_6 = add<rt::dw::DataWindow>("dw_6");
    dw_6->setVisible(false);
    gb_4 = add<rt::GroupBox>("gb_4");
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_6 = add<rt::GroupBox>("gb_6");

    dw_1->SetDataObject(kDwCheckoutLines);
    dw_2->SetDataObject(kDwCheckoutGroup);
    dw_4->SetDataObject(kDwCheckoutBills);

    on("open", [this](rt::EventArgs&) {
        openWindow();
        return 0L;
    });
    on("wf_fill_group_tree", [this](rt::EventArgs&) {
        wf_fill_group_tree();
        return 0L;
    });
    on("wf_show_total", [this](rt::EventArgs&) {
        wf_show_total();
        return 0L;
    });
    const char* typeTexts[] = {"退单", "免费", "挂帐", "签单", "现金"};
    for (int i = 0; i < 5; ++i) {
        rt::RadioButton* rb = *radios[i];
        std::string type = typeTexts[i];
        // The handler outlives the constructor, so it holds its own copies of the button pointer
        // and the type text, not references to the local arrays.
        rb->on("clicked", [this, rb, type](rt::EventArgs&) {
            if (rb->checked()) is_checkout_type = type;
            return 0L;
        });
    }
    cb_21->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    tv_1->on("clicked", [this](rt::EventArgs& a) {
        const rt::Value& h = a.arg(0);
        if (!h.isNull()) selectItem(static_cast<long>(h.toLong()));
        return 0L;
    });
    em_6->on("editchanged", [this](rt::EventArgs&) {
        triggerEvent("ue_payment_changed");
        return 0L;
    });
    // Reached from typing in em_6 and from setPresetPayment, so a preset amount and a typed one
    // update the other boxes in the same way.
    on("ue_payment_changed", [this](rt::EventArgs&) {
        paymentChanged();
        return 0L;
    });
    em_6->on("getfocus", [this](rt::EventArgs&) {
        wholeMoneySelection();
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        // A click outside the rows gives null or 0 and leaves the focus where it is.
        const rt::Value& row = a.arg(2);
        if (!row.isNull() && row.toLong() > 0) em_6->setFocus();
        return 0L;
    });
    // F9, F7, F3 and F4 work wherever the focus is in the window (the window's key event follows every
    // control's), not only in the change field.
    on("key", [this](rt::EventArgs& a) {
        em_7->triggerEvent("ue_function_keys", rt::EventArgs{a.arg(0)});
        return 0L;
    });
    em_7->on("ue_function_keys", [this](rt::EventArgs&) {
        functionKeys();
        return 0L;
    });
    cb_20->on("clicked", [this](rt::EventArgs&) {
        ordinaryCheckout();
        return 0L;
    });
    cb_18->on("clicked", [this](rt::EventArgs&) {
        cardOrJointCheckout(CheckoutKind::Joint);
        return 0L;
    });
    cb_19->on("clicked", [this](rt::EventArgs&) {
        cardOrJointCheckout(CheckoutKind::Member);
        return 0L;
    });
}

std::string w_customer_tale_check_out_leave1::filterOfGroup(const std::string& table, const std::string& head) const {
    // An empty group head would take in every line without one: the table alone stands for its group then.
    const std::string& g = head.empty() ? table : head;
    // For table A1 without a head the filter takes A1's own lines and those whose 餐台类型 is A1; with
    // head A5 it takes A1's lines and those grouped under A5. The names become part of the
    // expression text, hence quoteLiteral.
    return "餐台编号=" + rt::dw::quoteLiteral(table) + " or 餐台类型=" + rt::dw::quoteLiteral(g);
}

// The head is itself a table number; a table that leads its group carries its own number there. A
// null head comes back as "", and filterOfGroup, openWindow and selectItem then let the table
// stand for its group.
std::string w_customer_tale_check_out_leave1::groupHeadOf(const std::string& table) const {
    rt::Value head = rt::Value::null(rt::Kind::String);
    sqlca().selectInto("select 餐台类型 from bill where 主单餐台 = ?", {&head}, {rt::Value(table)});
    return textOf(head);
}

void w_customer_tale_check_out_leave1::openWindow() {
    rt::sql::Transaction& tx = sqlca();
    corefun::f_setwincenter(this);
    corefun::globals().gs_checkout_no = corefun::f_getjzhma2();
    cb_1->setText("结帐单号:" + corefun::globals().gs_checkout_no);
    // The opener passes the table number as the string parameter. The group head, the tree and the
    // filters below are derived from it, so it has to be taken first.
    is_table_no = rt::message().stringParm;
    is_master_table = groupHeadOf(is_table_no);
    wf_fill_group_tree();
    dw_1->SetTransObject(&tx);
    // The read takes no arguments, and the filter alone cuts out the group. wf_show_total must
    // wait until Filter has run, or it would add up the lines of other tables too.
    dw_1->Retrieve();
    dw_1->SetFilter(filterOfGroup(is_table_no, is_master_table));
    dw_1->Filter();
    dw_4->SetTransObject(&tx);
    dw_4->Retrieve();
    // The same choice as filterOfGroup, except that a bill row names its table in 主单餐台 where a
    // line uses 餐台编号.
    dw_4->SetFilter("主单餐台=" + rt::dw::quoteLiteral(is_table_no) + " or 餐台类型=" +
                    rt::dw::quoteLiteral(is_master_table.empty() ? is_table_no : is_master_table));
    dw_4->Filter();
    wf_show_total();
    // A table whose bill was merged into another's is settled only with its paying table.
    if (is_table_no != is_master_table) {
        // An empty head differs from the table number as well, so a table without a head also
        // opens with these buttons off. selectItem switches them on again once a top-level item is
        // picked.
        cb_18->setEnabled(false);
        cb_19->setEnabled(false);
        cb_20->setEnabled(false);
        cb_21->setEnabled(false);
    }
    dw_1->Modify("datawindow.readonly=true");
    const std::string layout = billLayoutName();
    if (!layout.empty()) dw_5->SetDataObject(layout);
    const rt::DateTime now = corefun::f_getdatetime();
    rt::Value openTime = rt::Value::null(rt::Kind::DateTime);
    tx.selectInto("select 开台时间 from bill where 主单餐台 = ?", {&openTime}, {rt::Value(is_table_no)});
    const BillTitles t = readBillTitles();
    // The print layout is optional: without a definition the retrieve is skipped and the window
    // still opens. The arguments are matched by position, so their order belongs to the layout.
    if (dw_5->hasDefinition()) {
        dw_5->SetTransObject(&tx);
        dw_5->Retrieve({openTime, rt::Value(now), rt::Value(corefun::globals().gs_checkout_no), rt::Value(is_table_no),
                        rt::Value(corefun::globals().g_operator.name), rt::Value(t.t1), rt::Value(t.t2),
                        rt::Value(t.t3)});
    }
    em_6->setFocus();
    selectWholeMoney(*em_2);
    selectWholeMoney(*em_6);
    // cb_3 and is_checkout_table are set together, here and in selectItem. Both check-out paths
    // refuse to start when either one is empty.
    cb_3->setText(is_table_no);
    is_checkout_table = cb_3->text();
}

// Works in two passes because a merged table needs the handle of its head. Rows (A1, A1), (A2, A1)
// and (A3, A3) first give the top items A1 and A3, then A2 is hung under A1. A row with a null in
// either column is left out of both passes.
void w_customer_tale_check_out_leave1::wf_fill_group_tree() {
    dw_2->SetTransObject(corefun::SQLCA());
    const long rows = dw_2->Retrieve({rt::Value(is_master_table), rt::Value(is_table_no)});
    // The placeholder goes in for a negative result as well as for no rows. selectItem recognises
    // it by its label.
    if (rows <= 0) {
        tv_1->insertItemLast(0, kNoGuest, 1);
        return;
    }
    // Holds the handle of the head added last, which is the upper bound of the search in the
    // second pass.
    long lastHead = 1;
    for (long r = 1; r <= rows; ++r) {
        const rt::Value m = dw_2->GetItem(r, "主单餐台"), g = dw_2->GetItem(r, "餐台类型");
        if (m.isNull() || g.isNull() || m.toString() != g.toString()) continue;
        const long h = tv_1->insertItemFirst(0, m.toString(), 1);
        lastHead = h;
        tv_1->expandItem(h);
    }
    for (long r = 1; r <= rows; ++r) {
        const rt::Value m = dw_2->GetItem(r, "主单餐台"), g = dw_2->GetItem(r, "餐台类型");
        if (m.isNull() || g.isNull() || m.toString() == g.toString()) continue;
        for (long h = 1; h <= lastHead; ++h) {
            const rt::TreeViewItem* item = tv_1->item(h);
            // A handle in the range may have no item, hence the null test. A merged table whose
            // head is not among the rows gets no entry.
            if (item && item->label == g.toString()) tv_1->insertItemLast(h, m.toString(), 2);
        }
    }
    tv_1->sort(0, rt::SortType::Ascending);
}

// Sets the payment from code and triggers the event itself, so the received amount and the change
// follow it just as they do after typing.
void w_customer_tale_check_out_leave1::setPresetPayment(const std::string& text) {
    em_6->setMaskedText(text);
    triggerEvent("ue_payment_changed");
}

// Shows the plain sum of the filtered lines; the discount is worked in by selectItem.
void w_customer_tale_check_out_leave1::wf_show_total() {
    id_total = sumOfLines(*dw_1);
    if (id_total.isNull()) {
        cb_5->setText("");
        em_4->setText("");
        em_6->setText("");
        em_2->setText("");
        em_7->setText("");
    } else {
        const std::string t = moneyText(id_total.toDecimal());
        cb_5->setText(t);
        // The due amount must be in em_4 before the payment is preset, because paymentChanged
        // subtracts em_4 from em_6. With a total of 86.50 both boxes hold 86.50 and the change is
        // 0.
        em_4->setMaskedText(t);
        setPresetPayment(em_4->text());
        em_2->setMaskedText(em_6->text());
    }
    sle_3->setFocus();
}

// Fills the boxes in the same order as wf_show_total, but from a due amount that may already be
// discounted. A null due blanks all four, so no figure of the table looked at before remains.
void w_customer_tale_check_out_leave1::setAmountTexts(const rt::Value& due) {
    if (due.isNull()) {
        em_4->setText("");
        em_6->setText("");
        em_2->setText("");
        em_7->setText("");
        return;
    }
    em_4->setMaskedText(plainMoney(due.toDecimal()));
    setPresetPayment(em_4->text());
    em_2->setMaskedText(em_6->text());
}

void w_customer_tale_check_out_leave1::selectItem(long handle) {
    if (handle < 1) return;
    // Kept so that rereadBill can repeat this choice after the lines have changed.
    il_handle = handle;
    // An item with children heads merged tables and is shown with its whole group; one without
    // children is shown with its own lines.
    const long child = tv_1->findItem(rt::TreeNavigation::ChildTreeItem, handle);
    const rt::TreeViewItem* item = tv_1->item(handle);
    if (!item) return;
    const std::string label = item->label;
    // Level 1 holds the group heads and the unmerged tables. A merged table sits one level down:
    // it can be looked at, but its check-out buttons stay off.
    const bool top = item->level == 1;
    cb_18->setEnabled(top);
    cb_19->setEnabled(top);
    cb_20->setEnabled(top);
    cb_21->setEnabled(top);

    // The no-guest entry skips the reading below, so it shows 0 and leaves cb_3 and
    // is_checkout_table as they were.
    rt::Value total = rt::Value(rt::Decimal(0));
    if (label != kNoGuest) {
        rt::sql::Transaction& tx = sqlca();
        std::string head = label;
        if (child > 0) {
            head = groupHeadOf(label);
            if (head.empty()) head = label;
        }
        // The previous choice's filter is dropped before the read, so that it does not cut the
        // fresh rows before the new one is set. dw_1 is treated the same way below.
        dw_4->SetFilter("");
        dw_4->Filter();
        dw_4->SetTransObject(&tx);
        dw_4->Retrieve();
        dw_4->SetFilter("主单餐台=" + rt::dw::quoteLiteral(label) + " or 餐台类型=" + rt::dw::quoteLiteral(head));
        dw_4->Filter();
        dw_1->SetFilter("");
        dw_1->Filter();
        dw_1->Retrieve();
        dw_1->SetFilter(child > 0 ? filterOfGroup(label, head) : "餐台编号=" + rt::dw::quoteLiteral(label));
        dw_1->Filter();
        total = sumOfLines(*dw_1);
        cb_3->setText(label);
        is_checkout_table = cb_3->text();
    }
    rt::Value due = total;
    // The discount counts in tenths of the price: 8 on a total of 200 gives 8 * 200 / 10 = 160. A
    // discount of 0 leaves the total as it is.
    if (!total.isNull() && id_discount > rt::Decimal(0))
        due = rt::Value((id_discount * total.toDecimal()).div(rt::Decimal(10)).value_or(rt::Decimal(0)));
    // cb_5 keeps the sum before the discount, while id_total, cb_22 and the amount boxes take the
    // sum after it.
    cb_5->setText(total.isNull() ? std::string() : moneyText(total.toDecimal()));
    id_total = due;
    cb_22->setText("结帐区:" + label + "总金额为[:" + (due.isNull() ? std::string() : moneyText(due.toDecimal())) + "]元");
    setAmountTexts(due);
    em_6->setFocus();
    selectWholeMoney(*em_2);
    selectWholeMoney(*em_6);
}

// Gives back the type chosen by radio button. settleShown needs it after a refused card or a
// failed closing, because cardOrJointCheckout has by then put a joint or member type into
// is_checkout_type, and its next attempt would be turned away as not 现金.
std::string w_customer_tale_check_out_leave1::checkedType() const {
    const rt::RadioButton* radios[] = {rb_1, rb_2, rb_3, rb_4, rb_5};
    for (const rt::RadioButton* rb : radios)
        if (rb->checked()) return rb->text();
    return "现金";
}

void w_customer_tale_check_out_leave1::rereadBill() {
    // The group chosen in the tree is read as its choice reads it; else the group the window opened on.
    const rt::TreeViewItem* item = il_handle > 0 ? tv_1->item(il_handle) : nullptr;
    // The label is compared as well as the handle, so an item that no longer stands for the table
    // on display is not reread in its place.
    if (item && item->label == cb_3->text()) return selectItem(il_handle);
    // No filter is set here: the reads rely on the ones already on dw_1 and dw_4.
    dw_1->Retrieve();
    dw_4->Retrieve();
    wf_show_total();
    em_6->setFocus();
    selectWholeMoney(*em_2);
    selectWholeMoney(*em_6);
}

// With 86.50 due, a payment of 100 gives 100 received and 13.50 change; a payment of 50 gives a
// change of -36.50. The received amount is overwritten each time, so a figure typed there lasts
// until the payment changes again.
void w_customer_tale_check_out_leave1::paymentChanged() {
    const rt::Decimal paid = amountOfText(em_6->text());
    em_2->setMaskedText(plainMoney(paid));
    const rt::Decimal due = amountOfText(em_4->text());
    em_7->setMaskedText(plainMoney(paid - due));
}

void w_customer_tale_check_out_leave1::wholeMoneySelection() {
    selectWholeMoney(*em_2);
    selectWholeMoney(*em_6);
}

// A function key acts like a click on the button, and the enabled test makes it obey the same
// lock: a merged table cannot be settled by key either.
void w_customer_tale_check_out_leave1::pressButton(rt::CommandButton& b) {
    if (!b.enabled()) return;
    b.setFocus();
    b.triggerEvent("clicked");
}

// Asks the keyboard state directly, not the event's argument. The first match wins, and Enter ends
// the check before the function keys are looked at.
void w_customer_tale_check_out_leave1::functionKeys() {
    if (rt::keyDown(rt::KeyEnter)) return;
    if (rt::keyDown(rt::KeyF9)) return pressButton(*cb_18);
    if (rt::keyDown(rt::KeyF7)) return pressButton(*cb_19);
    if (rt::keyDown(rt::KeyF3)) return pressButton(*cb_20);
    if (rt::keyDown(rt::KeyF4)) return pressButton(*cb_21);
}

// A column name cannot be bound as a parameter, so it is joined into the statement; pass fixed
// names, as the callers here do. They ask for a password when the value is 需要, and a null reads as
// "" and asks for none.
std::string w_customer_tale_check_out_leave1::readRule(const char* column) const {
    rt::Value rule = rt::Value::null(rt::Kind::String);
    sqlca().selectInto(std::string("select ") + column + " from password_rule", {&rule});
    return textOf(rule);
}

bool w_customer_tale_check_out_leave1::hasBillToSettle(const std::string& table) {
    // The window may show no bill at all (opened on a table without one, "无在店宾客"): nothing to settle.
    rt::Value bills = rt::Value(0L);
    // A failed read and a count of zero both refuse the check-out, but with different messages, so
    // a database error is not mistaken for an empty table.
    if (sqlca().selectInto("select count(*) from bill where 主单餐台 = ?", {&bills}, {rt::Value(table)}) == -1) {
        rt::messageBox("错误", corefun::dbFailureText(sqlca()), rt::Icon::StopSign, rt::Buttons::OK);
        return false;
    }
    if (!bills.isNull() && bills.toLong() > 0) return true;
    rt::messageBox("提示", toolbar::kCheckoutRefusal, rt::Icon::Information, rt::Buttons::OK);
    return false;
}

bool w_customer_tale_check_out_leave1::askPassword(const char* prompt, bool withParm) {
    // A stale answer of an earlier window must never count as this prompt's "ok".
    rt::message().clear();
    if (withParm)
        rt::openWithParm(prompt, rt::Parm(std::string()), this);
    else
        rt::open(prompt, this);
    // The answer is read straight after the open call, so the prompt must be closed by then. A
    // prompt closed without an answer leaves the cleared text and counts as a refusal.
    return rt::message().stringParm == "ok";
}

// Returns nothing once it has told the cashier what is wrong and moved the focus to the box
// concerned, so the callers simply stop.
std::optional<CheckoutPayment> w_customer_tale_check_out_leave1::typedAmounts() {
    // A box whose text is no amount is refused, never counted 0; an emptied box is none paid.
    struct Box {
        rt::EditMask* box;
        const char* name;
        rt::Decimal* into;
    };
    CheckoutPayment p;
    // The boxes are read in this order and the first unreadable one ends the check, so one message
    // appears at a time.
    for (const Box& b : {Box{em_4, "应收金额", &p.due}, Box{em_6, "宾客支付金额", &p.paid},
                         Box{em_2, "实收金额", &p.received}, Box{em_7, "找零金额", &p.change}}) {
        const std::optional<rt::Decimal> d = amountOfBox(b.box->text());
        if (!d) {
            rt::messageBox("提示", b.name + std::string(kAmountUnreadable), rt::Icon::Information, rt::Buttons::OK);
            b.box->setFocus();
            return std::nullopt;
        }
        *b.into = *d;
    }
    // Refused before any question or payment window: no kind takes a payment below zero.
    if (paymentFault(p.due, p.paid, false, {p.received}) == PaymentFault::Negative) {
        // The focus goes to the payment if that is below zero, otherwise to the received amount. A
        // payment short of the due amount is not judged here; settle reports it as ShortPayment.
        rt::messageBox("提示", kNegativePayment, rt::Icon::Information, rt::Buttons::OK);
        (p.paid.isNegative() ? em_6 : em_2)->setFocus();
        return std::nullopt;
    }
    return p;
}

void w_customer_tale_check_out_leave1::ordinaryCheckout() {
    // No group selected (just closed): nothing to settle.
    if (busy_ || cb_3->text().empty() || is_checkout_table.empty()) return;
    busy_ = true;
    // Clears busy_ on each way out, including the many early returns below; without it one refused
    // check-out would block the later ones.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{busy_};

    if (!hasBillToSettle(is_checkout_table)) return;
    std::optional<CheckoutPayment> typed = typedAmounts();
    if (!typed) return;
    CheckoutPayment p = *typed;
    // This time serves the cancel limit below; settleShown replaces it with the moment of
    // settlement.
    p.time = corefun::f_getdatetime();
    // Stays false until the branch of a known type grants it, so a type without a branch settles
    // nothing.
    bool ok = false;

    if (rt::messageBox("提问:", "<" + is_checkout_table + ">确实要结帐吗?", rt::Icon::Question, rt::Buttons::YesNo, 2) != 1)
        return;
    rt::sql::Transaction& tx = sqlca();
    const std::string type = is_checkout_type;
    if (type == "退单") {
        rt::Value limit = rt::Value::null(rt::Kind::Long);
        tx.selectInto("select 退台时间 from cancel_limit_setting", {&limit});
        // The limit is in minutes, and null or a value below 1 means none. A table opened at
        // 18:00:00 with a limit of 30 can be cancelled up to and including 18:30:00 and is refused
        // after that.
        if (!limit.isNull() && limit.toLong() >= 1) {
            rt::Value opened = rt::Value::null(rt::Kind::DateTime);
            tx.selectInto("select 开台时间 from bill where 主单餐台 = ?", {&opened}, {rt::Value(is_checkout_table)});
            if (!opened.isNull() && p.time > opened.toDateTime().addSeconds(limit.toLong() * 60)) {
                rt::messageBox("提示", "不能退单,退单时间已经超过规定内的" + std::to_string(limit.toLong()) + "分钟.",
                               rt::Icon::Question, rt::Buttons::OK);
                return;
            }
        }
        ok = readRule("退单") == "需要" ? askPassword(kPromptCancel, true) : true;
    }
    if (type == "挂帐") {
        // Cleared first so that the answer of an earlier window is not taken for the unit. An
        // empty answer ends the check-out before a password is asked.
        rt::message().clear();
        rt::open("w_customer_tale_leave_debt_part", this);
        is_credit_unit = rt::message().stringParm;
        if (is_credit_unit.empty()) {
            rt::messageBox("提示", kCreditUnitRequired, rt::Icon::Information, rt::Buttons::OK);
            return;
        }
        ok = readRule("挂帐") == "需要" ? askPassword(kPromptOnAccount, true) : true;
    }
    // rb_4 and rb_5 are 免费 and 退单, which must carry a remark; it is trimmed for the test so that
    // blanks do not pass as one.
    if ((rb_4->checked() || rb_5->checked()) && rt::trim(sle_1->text()).empty()) {
        rt::messageBox("提示:", kRemarkRequired, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    if (type == "免费") ok = readRule("免费") == "需要" ? askPassword(kPromptFree, false) : true;
    if (type == "签单") ok = readRule("签单") == "需要" ? askPassword(kPromptSigned, false) : true;
    if (type == "现金") ok = true;
    if (!ok) return;
    p.type = type;
    p.remark = rt::Value(sle_1->text());
    p.operatorName = corefun::globals().gs_operator_name;
    // is_credit_unit keeps the unit of an earlier on-account check-out, so it is passed on for 挂帐
    // alone.
    p.creditUnit = type == "挂帐" ? is_credit_unit : std::string();
    settleShown(is_checkout_table, p, nullptr);
}

void w_customer_tale_check_out_leave1::cardOrJointCheckout(CheckoutKind kind) {
    // A card is never charged, nor a joint payment taken, while no group is selected.
    if (busy_ || cb_3->text().empty() || is_checkout_table.empty()) return;
    busy_ = true;
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{busy_};

    // Before any payment window: a card is never charged for a table with nothing to settle.
    if (!hasBillToSettle(cb_3->text())) return;

    const bool joint = kind == CheckoutKind::Joint;
    std::optional<CheckoutPayment> typed = typedAmounts();
    if (!typed) return;
    CheckoutPayment p = *typed;
    if ((rb_4->checked() || rb_5->checked()) && rt::trim(sle_1->text()).empty()) {
        rt::messageBox("提示:", kRemarkRequired, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    const std::string table = cb_3->text();
    if (rt::messageBox("提问:", "<" + table + ">确实要结帐吗?", rt::Icon::Question, rt::Buttons::YesNo, 2) != 1) return;
    // Joint and member payments go with the 现金 type alone; the test stands before the payment
    // window, so no payment is gathered for another type.
    if (is_checkout_type != "现金") {
        rt::messageBox("提示:", joint ? kJointNotCash : kMemberNotCash, rt::Icon::Information, rt::Buttons::OK);
        return;
    }
    // The payment window only gathers the payment: no unit is open while the cashier types. The service
    // then writes the payment (and the card charge) and the closing under one number, or nothing.
    rt::message().clear();
    rt::openWithParm(joint ? "w_customer_union_pay" : "w_customer_union_pay2",
                     rt::Parm::any(PaymentRequest{p.due}), this);
    // The answer is told apart by its type, and each line accepts the one that fits the kind asked
    // for. A window closed without paying leaves neither, and the check-out ends there.
    if (const auto* paid = rt::message().valueAs<JointPayment>(); joint && paid) p.joint = *paid;
    if (const auto* paid = rt::message().valueAs<MemberPayment>(); !joint && paid) p.member = *paid;
    if (joint ? !p.joint : !p.member) return;  // nothing paid
    // Replaces the chosen type for this settlement. settleShown returns it to 现金 after success,
    // and to the radio button's type after a refused card or a failed closing.
    is_checkout_type = joint ? "联合结帐" : "会员结帐";
    p.type = is_checkout_type;
    p.remark = rt::Value(sle_1->text());
    p.operatorName = joint ? corefun::globals().gs_operator_name : corefun::globals().g_operator.name;
    // The card payment's success is told once the whole closing is stored.
    settleShown(table, p, joint ? nullptr : kMemberPaymentDone);
}

// The common last step of the three check-outs. It returns true once the closing is stored;
// otherwise it tells the reason and leaves the bill on display.
bool w_customer_tale_check_out_leave1::settleShown(const std::string& table, const CheckoutPayment& typed,
                                                   const char* done) {
    rt::sql::Transaction& tx = sqlca();
    // The check-out's instant is when it is settled, after the questions and the payment windows.
    CheckoutPayment p = typed;
    p.time = corefun::f_getdatetime();
    // The quote is built from the rows on display, which is why they must still be those of this
    // table. LinesChanged comes back when the bill no longer matches them.
    const Settlement s = settle(tx, quoteOfShown(table, *dw_1, *dw_4), p);
    switch (s.outcome) {
        case Settled::Done: break;
        case Settled::ShortPayment:
        case Settled::NegativePayment:
            rt::messageBox("提示", s.outcome == Settled::ShortPayment ? kShortPayment : kNegativePayment,
                           rt::Icon::Information, rt::Buttons::OK);
            // The amounts stay in their boxes, so the cashier can correct the payment and try
            // again.
            em_6->setFocus();
            return false;
        case Settled::NoCreditUnit:
            rt::messageBox("提示", kCreditUnitRequired, rt::Icon::Information, rt::Buttons::OK);
            return false;
        case Settled::CardRefused:
            is_checkout_type = checkedType();
            showCardRefusal(s.card);
            return false;
        case Settled::NoBill:
        case Settled::LinesChanged:
        case Settled::Failed:
            // Nothing is stored: the payment (joint or card) went back with the rest of the closing.
            is_checkout_type = checkedType();
            rt::messageBox("错误", rt::sql::withBusyHint(std::string(kCheckoutFailure) + s.errorText, s.dbCode),
                           rt::Icon::StopSign, rt::Buttons::OK);
            // The next check-out settles the bill as it is now.
            if (s.outcome == Settled::LinesChanged) rereadBill();
            return false;
    }
    if (done) rt::messageBox("提示", done, rt::Icon::Information, rt::Buttons::OK);
    // Asked after the closing is stored, so declining the print undoes nothing. The number comes
    // from the settlement itself, not from the one shown when the window opened.
    if (rt::messageBox("询问：", kPrintQuestion, rt::Icon::Question, rt::Buttons::YesNo, 2) == 1)
        printCheckoutBill(*dw_5, s.number);
    is_checkout_type = "现金";
    rb_1->setChecked(true);
    dw_1->Reset();
    tv_1->deleteItem(0);
    if (rt::Window* board = rt::app().findWindow("w_main_splash")) board->triggerEvent("wf_refresh_tables");
    wf_fill_group_tree();
    // The lines are read again under the filter of the group the window opened on, whichever group
    // was picked in the tree.
    dw_1->SetTransObject(&tx);
    dw_1->Retrieve();
    dw_1->SetFilter(filterOfGroup(is_table_no, is_master_table));
    dw_1->Filter();
    wf_show_total();
    corefun::globals().gs_checkout_no = corefun::f_getjzhma2();
    cb_1->setText(corefun::globals().gs_checkout_no);
    // Emptying one of the two is enough: both check-out paths test both, so nothing can be settled
    // again until a table is picked in the tree.
    if (!p.joint && !p.member)
        is_checkout_table.clear();
    else
        cb_3->setText("");
    return true;
}

}  // namespace tableservice
