#include "tableservice/w_customer_tale_check_out_leave.h"

#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/dw/expression.h"
#include "runtime/sql/transaction.h"
#include "tableservice/checkout_closing.h"
#include "tableservice/checkout_definitions.h"
#include "tableservice/checkout_print.h"
#include "tableservice/checkout_service.h"
#include "tableservice/w_customer_tale_check_out_leave1.h"
#include "runtime/sql/unit_of_work.h"
#include "corefun/fail_unit.h"

#include <optional>

namespace tableservice {

using corefun::sqlca;

w_customer_tale_check_out_leave::w_customer_tale_check_out_leave() {
    declareClass("w_customer_tale_check_out_leave");
    registerCheckoutDefinitions();
    setTitle("挂帐处理");
    setWindowType(rt::WindowType::Popup);
    setWidth(3730);
    setHeight(2200);

    auto caption = [this](const char* name, const char* text, int x, int y, int w) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, y);
        b->resize(w, 90);
        return b;
    };
    auto amount = [this](const char* name, int y) {
        auto* e = add<rt::EditMask>(name);
        e->setMask("####0.00", rt::EditMask::MaskType::Decimal);
        e->move(2930, y);
        e->resize(700, 90);
        return e;
    };
    cb_7 = caption("cb_7", "", 2930, 370, 700);
    cb_6 = caption("cb_6", "挂帐单位", 2530, 370, 400);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(2530, 1500);
    sle_1->resize(1100, 90);
    em_6 = amount("em_6", 1100);
    cb_1 = caption("cb_1", "", 2530, 40, 1100);
    cb_2 = caption("cb_2", "帐单", 2530, 150, 400);
    cb_3 = caption("cb_3", "", 2930, 150, 700);
    cb_4 = caption("cb_4", "消费金额", 2530, 260, 400);
    cb_5 = caption("cb_5", "", 2930, 260, 700);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(830, 260);
    dw_1->resize(1650, 1500);
    cb_12 = caption("cb_12", "实收金额", 2530, 990, 400);
    em_2 = amount("em_2", 990);
    cb_15 = caption("cb_15", "应收金额", 2530, 880, 400);
    em_4 = amount("em_4", 880);
    em_4->setDisplayOnly(true);
    cb_16 = caption("cb_16", "宾客支付", 2530, 1100, 400);
    cb_17 = caption("cb_17", "找零", 2530, 1210, 400);
    cb_20 = caption("cb_20", "结帐", 2530, 1810, 540);
    cb_21 = caption("cb_21", "关闭", 3090, 1810, 540);
    cb_22 = caption("cb_22", "", 830, 150, 1650);
    cb_25 = caption("cb_25", "挂帐帐单", 20, 40, 780);
    tv_1 = add<rt::TreeView>("tv_1");
    // Wide enough for a bill number, its picture beside it: numbers cut short read alike.
    tv_1->move(20, 150);
    tv_1->resize(780, 1300);
    tv_1->addPicture("pics\\kt.ico");
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_5 = add<rt::GroupBox>("gb_5");
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->setVisible(false);
    dw_3 = add<rt::dw::DataWindow>("dw_3");
    dw_3->setVisible(false);
    cb_23 = caption("cb_23", "备注", 2530, 1400, 400);
    tv_2 = add<rt::TreeView>("tv_2");
    tv_2->move(20, 1480);
    tv_2->resize(780, 600);
    dw_4 = add<rt::dw::DataWindow>("dw_4");
    dw_4->setVisible(false);
    dw_5 = add<rt::dw::DataWindow>("dw_5");
    dw_5->setVisible(false);
    dw_6 = add<rt::dw::DataWindow>("dw_6");
    dw_6->setVisible(false);
    em_7 = amount("em_7", 1210);
    givePaymentMeanings(*em_2, *em_6, *em_7);
    // The change has its caption (cb_17) beside its amount; this spare caption shows nothing.
    cb_14 = caption("cb_14", "", 2530, 1590, 400);
    cb_14->setVisible(false);
    sle_3 = add<rt::SingleLineEdit>("sle_3");
    sle_3->resize(10, 10);
    gb_4 = add<rt::GroupBox>("gb_4");
    gb_6 = add<rt::GroupBox>("gb_6");

    dw_1->SetDataObject(kDwOnAccountLines);
    dw_2->SetDataObject(kDwOnAccountList);

    on("open", [this](rt::EventArgs&) {
        fillList();
        return 0L;
    });
    tv_1->on("clicked", [this](rt::EventArgs& a) {
        const rt::Value& h = a.arg(0);
        if (!h.isNull()) selectBill(static_cast<long>(h.toLong()));
        return 0L;
    });
    cb_20->on("clicked", [this](rt::EventArgs&) {
        settle();
        return 0L;
    });
    cb_21->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    em_6->on("editchanged", [this](rt::EventArgs&) {
        triggerEvent("ue_payment_changed");
        return 0L;
    });
    on("ue_payment_changed", [this](rt::EventArgs&) {
        paymentChanged();
        return 0L;
    });
    em_6->on("getfocus", [this](rt::EventArgs&) {
        selectWholeMoney(*em_2);
        selectWholeMoney(*em_6);
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const rt::Value& row = a.arg(2);
        if (!row.isNull() && row.toLong() > 0) em_6->setFocus();
        return 0L;
    });
    em_7->on("ue_function_keys", [](rt::EventArgs&) { return 0L; });
}

void w_customer_tale_check_out_leave::paymentChanged() {
    const rt::Decimal paid = amountOfText(em_6->text());
    em_2->setMaskedText(plainMoney(paid));
    em_7->setMaskedText(plainMoney(paid - amountOfText(em_4->text())));
}

void w_customer_tale_check_out_leave::fillList() {
    corefun::f_setwincenter(this);
    dw_2->SetTransObject(corefun::SQLCA());
    const long rows = dw_2->Retrieve();
    // The newest bill first; the tree is built once, after the last item, not again after each one.
    tv_1->setRedraw(false);
    if (rows >= 1) {
        for (long r = rows; r >= 1; --r) tv_1->insertItemLast(0, dw_2->GetItemString(r, "单号"), 1);
        is_bill_no = dw_2->GetItemString(rows, "单号");
    } else {
        tv_1->insertItemFirst(0, kNoOnAccountBill, 1);
    }
    tv_1->setRedraw(true);
    dw_2->Modify("datawindow.readonly=true");
}

void w_customer_tale_check_out_leave::selectBill(long handle) {
    if (handle < 1) return;
    const rt::TreeViewItem* item = tv_1->item(handle);
    if (!item) return;
    const std::string number = item->label;
    rt::sql::Transaction& tx = sqlca();
    dw_1->SetTransObject(&tx);
    dw_1->SetFilter("单号=" + rt::dw::quoteLiteral(number));
    dw_1->Retrieve({rt::Value(number)});
    rt::Value total = rt::Value(rt::Decimal(0));
    rt::Value unit = rt::Value::null(rt::Kind::String);
    tx.selectInto("select 应收金额, 挂帐单位 from checkout where 单号 = ?", {&total, &unit}, {rt::Value(number)});
    // Each bill shows its own unit: one stored without a unit shows none, never the bill looked at before.
    is_credit_unit = unit.isNull() ? std::string() : unit.toString();
    const rt::Decimal t = total.isNull() ? rt::Decimal(0) : total.toDecimal();
    em_2->setMaskedText(plainMoney(t));
    cb_7->setText(is_credit_unit);
    id_total = t;
    em_4->setMaskedText(plainMoney(t));
    // The guest pays the bill unless the cashier types otherwise, as at the check-out.
    em_6->setMaskedText(plainMoney(t));
    paymentChanged();
    corefun::globals().gs_checkout_no = number;
    cb_1->setText(number);
    cb_3->setText("挂帐帐单");
    cb_5->setText(moneyText(id_total));
    cb_22->setText("此单总金为" + moneyText(id_total));
    // Only a listed on-account bill can be settled; the placeholder is none.
    selected_ = number == kNoOnAccountBill ? std::string() : number;
}

void w_customer_tale_check_out_leave::settle() {
    // Nothing is settled while no bill is on display (after a settlement cb_1 holds a fresh number).
    if (selected_.empty() || selected_ != cb_1->text()) return;
    // The amounts typed are judged as the check-out judges them (they are not stored: the bill keeps the
    // amounts of its check-out): a box holding no amount or an amount below zero before the question, a
    // payment short of the bill after it.
    rt::Decimal due, paid, received;
    struct Box {
        rt::EditMask* box;
        const char* name;
        rt::Decimal* into;
    };
    for (const Box& b : {Box{em_4, "应收金额", &due}, Box{em_6, "宾客支付金额", &paid}, Box{em_2, "实收金额", &received}}) {
        const std::optional<rt::Decimal> d = amountOfBox(b.box->text());
        if (!d) {
            rt::messageBox("提示", b.name + std::string(kAmountUnreadable), rt::Icon::Information, rt::Buttons::OK);
            b.box->setFocus();
            return;
        }
        *b.into = *d;
    }
    if (paymentFault(due, paid, false, {received}) == PaymentFault::Negative) {
        rt::messageBox("提示", kNegativePayment, rt::Icon::Information, rt::Buttons::OK);
        (paid.isNegative() ? em_6 : em_2)->setFocus();
        return;
    }
    if (rt::messageBox("提问:", "<" + cb_3->text() + ">确实要结帐吗?", rt::Icon::Question, rt::Buttons::YesNo, 2) != 1)
        return;
    if (paymentFault(due, paid, true, {received}) == PaymentFault::Short) {
        rt::messageBox("提示", kShortPayment, rt::Icon::Information, rt::Buttons::OK);
        em_6->setFocus();
        return;
    }
    const rt::DateTime now = corefun::recordClock();
    rt::sql::Transaction& tx = sqlca();
    const std::vector<rt::Value> params = {rt::Value(is_checkout_type), rt::Value(corefun::globals().gs_operator_name),
                                           rt::Value(now), rt::Value(selected_)};
    // The check-out row and the lines change together: a failure leaves the bill wholly on account. Only a
    // bill still on account is settled (another desk may have settled it since the list was read).
    rt::sql::UnitOfWork unit(tx);
    auto fail = [&unit] { corefun::failUnit(unit, "错误", kCheckoutFailure); };
    if (!unit.ok()) return fail();
    const int changed =
        tx.execute("update checkout set 结账方式 = ?, 操作员 = ?, 结账时间 = ? where 单号 = ? and 结账方式 = '挂帐'", params);
    if (changed == -1) return fail();
    if (changed == 100) {
        unit.rollback();
        rt::messageBox("提示", kNoLongerOnAccount, rt::Icon::Information, rt::Buttons::OK);
        fillAfterSettlement();
        return;
    }
    if (tx.execute("update bill_history set 结账方式 = ?, 结账操作员 = ?, 结账时间 = ? where 单号 = ?", params) == -1)
        return fail();
    if (unit.commit() != 0) return fail();
    const std::string settled = selected_;
    if (rt::messageBox("询问：", kPrintQuestion, rt::Icon::Question, rt::Buttons::YesNo, 2) == 1) {
        printCheckoutBill(*dw_5, settled);
    }
    fillAfterSettlement();
}

void w_customer_tale_check_out_leave::fillAfterSettlement() {
    is_checkout_type = "现金";
    dw_1->Reset();
    tv_1->deleteItem(0);
    if (rt::Window* board = rt::app().findWindow("w_main_splash")) board->triggerEvent("wf_refresh_tables");
    fillList();
    corefun::globals().gs_checkout_no = corefun::f_getjzhma2();
    cb_1->setText(corefun::globals().gs_checkout_no);
    cb_3->setText("");
    selected_.clear();
}

}  // namespace tableservice
