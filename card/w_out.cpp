#include "card/w_out.h"

#include <algorithm>

#include "card/w_out_ls.h"
#include "card/w_out_sk.h"

#include "card/card_account.h"
#include "card/card_definitions.h"
#include "card/consumption_records.h"
#include "card/f_find_cp.h"
#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "widgets/grid_behaviour.h"

namespace card {

namespace {

constexpr const char* kNoCardShown = "无会员信息，请刷会员卡 ...";

std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

}  // namespace

w_out::w_out() {
    declareClass("w_out");
    registerCardDefinitions();
    setTitle("会员消费");
    setWindowType(rt::WindowType::Popup);
    setWidth(3000);
    setHeight(1900);
    setResizable(true);
    setMaxBox(true);
    dw_3 = add<rt::dw::DataWindow>("dw_3");
    dw_3->SetDataObject(kConsumptionHeaderDataObject);
    dw_3->move(40, 500);
    dw_3->resize(2900, 190);
    auto button = [this](const char* name, const char* text, int x, int y) {
        auto* b = add<rt::CommandButton>(name);
        b->setText(text);
        b->move(x, y);
        b->resize(360, 110);
        return b;
    };
    cb_3 = button("cb_3", "本月记录", 1290, 1700);
    cb_2 = button("cb_2", "结帐", 2580, 1700);
    cb_1 = button("cb_1", "读卡", 1150, 170);
    sle_1 = add<rt::SingleLineEdit>("sle_1");
    sle_1->move(350, 170);
    sle_1->resize(760, 100);
    sle_1->setTabOrder(10);
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_2->SetDataObject(kConsumptionCardDataObject);
    dw_2->move(40, 300);
    dw_2->resize(2900, 180);
    dw_1 = add<widgets::wfc_u_dw>("dw_1");
    dw_1->SetDataObject(kConsumptionLinesDataObject);
    givePurchaseLineMeanings(*dw_1);
    dw_1->move(40, 710);
    dw_1->resize(2900, 960);
    cb_export = button("cb_export", "导出", 40, 1700);
    cb_export->setVisible(false);
    cb_print = button("cb_print", "补打小票", 1720, 1700);
    cb_delete = button("cb_delete", "删除商品", 430, 1700);
    cb_del = button("cb_del", "清除", 860, 1700);
    st_title = add<rt::StaticText>("st_title");
    st_title->setText("会员消费");
    st_title->setWeight(700);
    st_title->move(40, 40);
    st_title->resize(1400, 100);
    auto* label = add<rt::StaticText>("st_card");
    label->setText("会员卡号：");
    label->move(40, 185);
    label->resize(300, 70);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(20, 140);
    gb_1->resize(2940, 350);
    ln_1 = add<rt::Line>("ln_1");

    on("open", [this](rt::EventArgs&) {
        // Made smaller than it was laid out for, its controls would be cut or covered.
        rt::setLeastSize(*this, width(), height());
        rt::sql::Transaction& tx = corefun::sqlca();
        for (rt::dw::DataWindow* d : {static_cast<rt::dw::DataWindow*>(dw_1), dw_2, dw_3}) d->SetTransObject(&tx);
        dw_2->Modify("datawindow.readonly=yes");
        dw_3->Modify("datawindow.readonly=yes");
        sle_1->setFocus();
        // The margins the layout was drawn with: the goods lines keep them to the right and down to the
        // button row, which keeps its distance to the bottom edge.
        rightMargin_ = width() - (dw_1->x() + dw_1->width());
        buttonsMargin_ = height() - cb_2->y();
        listGap_ = cb_2->y() - (dw_1->y() + dw_1->height());
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    // The check-out of a purchase never outlives the window that holds it. An unsettled purchase is dropped
    // without asking (as a clear drops it): nothing of it was stored, so there is nothing to save.
    on("close", [this](rt::EventArgs&) {
        endCheckOut();
        return 0L;
    });
    sle_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        cb_1->triggerEvent("clicked");
        return 1L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        checkCard();
        return 0L;
    });
    // Enter in a goods code looks the goods up; the grid then moves on to the next field.
    dw_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) == rt::KeyEnter) goodsEntered();
        else if (a.argLong(0) == rt::KeyDown) {
            wf_add_line();
            return 1L;
        }
        return 0L;
    });
    dw_1->on("ue_enter_pressed", [this](rt::EventArgs&) {
        widgets::gridTab(*dw_1);
        return 1L;
    });
    dw_1->on("editchanged", [this](rt::EventArgs& a) {
        // A figure still being typed ("-", "1.") is taken once it reads as one; until then nothing is
        // worked out, and no message interrupts the typing.
        if (dw_1->takeTypedText(a.argString(2))) lineEdited();
        else endCheckOut();  // any edit still ends a check-out in progress
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        if (a.argString(3).empty() || dw_1->RowCount() < 1) {
            rt::messageBox(title(), "请先新增产品 !!!");
            dw_1->setFocus();
            return 0L;
        }
        rt::open("w_find_cp", this);
        return 0L;
    });
    cb_delete->on("clicked", [this](rt::EventArgs&) {
        endCheckOut();
        if (dw_1->RowCount() > 0) dw_1->DeleteRow(dw_1->GetRow());
        return 0L;
    });
    cb_del->on("clicked", [this](rt::EventArgs&) {
        clear();
        return 0L;
    });
    cb_del->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        dw_1->setFocus();
        wf_add_line();
        return 1L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        checkOut();
        return 0L;
    });
    cb_print->on("clicked", [this](rt::EventArgs&) {
        rt::open("w_print_brow", this);
        return 0L;
    });
    cb_3->setTag("pics\\member.bmp");
    cb_3->on("clicked", [this](rt::EventArgs&) {
        auto journal = rt::open<w_out_ls>("w_out_ls");
        if (journal.isValid()) journal->presetMonth(sle_1->text(), cb_3->tag());
        return 0L;
    });
}

void w_out::checkCard() {
    const std::string typed = sle_1->text();
    if (typed.empty()) return;
    endCheckOut();
    ConsumptionGlobals& g = consumptionGlobals();
    g.gs_card_no.clear();
    dw_2->Reset();
    rt::Value no = rt::Value::null(rt::Kind::String), state = no, type = no, limitedDate = no, limitedCount = no;
    rt::Value balance = rt::Value::null(rt::Kind::Decimal), expiry = rt::Value::null(rt::Kind::Date);
    rt::Value uses = rt::Value::null(rt::Kind::Decimal);
    corefun::sqlca().selectInto(
        "select \"会员卡号\", \"卡状态\", \"卡类型\", \"卡余额\", \"限期使用\", \"到期日期\", \"限次使用\", \"使用次数\" "
        "from member_card where \"会员卡号\" = ?",
        {&no, &state, &type, &balance, &limitedDate, &expiry, &limitedCount, &uses}, {rt::Value(typed)});
    g.gs_card_no = textOf(no);
    g.gs_card_type = textOf(type);
    g.gdec_card_balance = balance.isNull() ? rt::Decimal(0) : balance.toDecimal();
    g.gs_card_count_limited = textOf(limitedCount);
    g.gdec_card_uses_left = uses;
    auto refuse = [this](const std::string& text, bool clearAll) {
        rt::messageBox(title(), text);
        if (!clearAll) return;
        dw_1->Reset();
        dw_2->Reset();
        dw_3->Reset();
        sle_1->setFocus();
    };
    if (g.gs_card_no.empty()) return refuse("无该卡信息 ...", true);
    // Only a card in use buys: a lost or disabled one neither at the member price nor by its use count.
    if (const std::string refused = purchaseRefusedFor(textOf(state)); !refused.empty()) return refuse(refused, true);
    if (textOf(limitedDate) == "t" && !expiry.isNull() && expiry.toDate() < rt::Date::today())
        return refuse("该卡已过期，不能继续使用 ...", false);
    if (g.gs_card_type == "折扣卡" && g.gs_card_count_limited == "t" && !uses.isNull() && uses.toDecimal().sign() <= 0)
        return refuse("该卡使用次数已到，不能继续使用 ...", false);
    dw_2->SetTransObject(&corefun::sqlca());
    dw_2->Retrieve({rt::Value(typed)});
    dw_1->Reset();
    wf_new_consumption();
    wf_add_line();
}

void w_out::wf_new_consumption() {
    ConsumptionGlobals& g = consumptionGlobals();
    dw_3->Reset();
    g.gs_consumption_id = nextConsumptionId();
    const long row = dw_3->InsertRow(0);
    dw_3->ScrollToRow(row);
    dw_3->SetColumn("bianhao");
    const long card = dw_2->GetRow() > 0 ? dw_2->GetRow() : 1;
    const rt::DateTime now = rt::DateTime::now();
    dw_3->SetItem(row, "id", rt::Value(g.gs_consumption_id));
    dw_3->SetItem(row, "bianhao", dw_2->GetItem(card, "bianhao"));
    dw_3->SetItem(row, "name", dw_2->GetItem(card, "name"));
    dw_3->SetItem(row, "riqi", rt::Value(rt::DateTime{now.date, rt::Time{}}));
    dw_3->SetItem(row, "io", rt::Value("t"));
    dw_3->SetItem(row, "操作员", rt::Value(corefun::globals().gs_operator_name));
}

void w_out::wf_add_line() {
    endCheckOut();
    if (dw_2->RowCount() < 1) {
        rt::messageBox(title(), kNoCardShown);
        return;
    }
    if (dw_1->RowCount() > 0 && dw_1->GetRow() > 0 && dw_1->GetItem(dw_1->GetRow(), "name").isNull()) {
        dw_1->DeleteRow(dw_1->GetRow());
        dw_1->setFocus();
    }
    const long row = dw_1->InsertRow(0);
    dw_1->ScrollToRow(row);
    dw_1->SetRow(row);
    dw_1->SetColumn("bianhao");
    dw_1->setFocus();
    dw_1->SetItem(row, "id", rt::Value(nextConsumptionId()));
    dw_1->SetItem(row, "id_2", dw_3->GetItem(dw_3->GetRow() > 0 ? dw_3->GetRow() : 1, "id"));
    dw_1->SetItem(row, "操作员", rt::Value(corefun::globals().gs_operator_name));
}

void w_out::wf_compute_line() {
    const long row = dw_1->GetRow();
    if (row >= 1) computeLineOf(*dw_1, row);
}

void w_out::goodsEntered() {
    endCheckOut();
    dw_1->AcceptText();
    const long row = dw_1->GetRow();
    if (row < 1 || dw_1->GetColumnName() != "bianhao") return;
    GoodsGlobals& g = goodsGlobals();
    g.gs_goods_code = textOf(dw_1->GetItem(row, "bianhao"));
    f_find_cp();
    if (g.gs_goods_name.empty()) {
        rt::messageBox(title(), "找不到该产品信息 ...");
        dw_1->ScrollToRow(row);
        dw_1->SetColumn("bianhao");
        dw_1->setFocus();
        return;
    }
    dw_1->SetItem(row, "name", rt::Value(g.gs_goods_name));
    dw_1->SetItem(row, "jia", rt::Value(g.gdc_goods_price));
    dw_1->SetItem(row, "zk", rt::Value(g.gdc_goods_discount));
    consumptionGlobals().gdec_zk = g.gdc_goods_discount;
    dw_1->SetItem(row, "io", rt::Value("t"));
    for (const char* c : {"zk_jine", "jine", "shu"}) dw_1->SetItem(row, c, rt::Value(rt::Decimal(0)));
}

void w_out::lineEdited() {
    endCheckOut();
    if (dw_1->RowCount() < 1) return;
    dw_1->AcceptText();
    const long row = dw_1->GetRow();
    if (row < 1) return;
    ConsumptionGlobals& g = consumptionGlobals();
    const rt::Value zk = dw_1->GetItem(row, "zk");
    // The rate's meaning bounds it as the cell is left; what it took stands as typed.
    g.gdec_zk = zk.isNull() ? rt::Decimal(100) : zk.toDecimal();
    // The amounts follow the price, the quantity and the rate as typed, whichever of them changed; a
    // quantity not above zero is refused at the check-out.
    const std::string column = dw_1->GetColumnName();
    if (column == "jia" || column == "shu" || column == "zk") wf_compute_line();
}

rt::Decimal w_out::total() const {
    rt::Decimal sum(0);
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        const rt::Value v = dw_1->GetItem(r, "jine");
        if (!v.isNull()) sum += v.toDecimal();
    }
    return sum;
}

void w_out::checkOut() {
    // A line the grid refused (its message said why) is not settled as the value it had before.
    if (dw_1->AcceptText() != 1) return;
    if (dw_2->RowCount() < 1 || dw_2->GetItem(dw_2->GetRow() > 0 ? dw_2->GetRow() : 1, "bianhao").isNull()) {
        rt::messageBox(title(), "暂无会员信息，请刷会员卡 ...");
        return;
    }
    // Every goods line sells what its figures can mean: a negative quantity would pay back and raise the
    // stock, a negative price pay the card less for goods that leave the stock.
    for (long r = 1; r <= dw_1->RowCount(); ++r) {
        if (textOf(dw_1->GetItem(r, "bianhao")).empty()) continue;
        const LineRefusal refused =
            purchaseLineRefusal(dw_1->GetItem(r, "jia"), dw_1->GetItem(r, "shu"), dw_1->GetItem(r, "zk"));
        if (!refused.text.empty()) {
            dw_1->ScrollToRow(r);
            dw_1->SetRow(r);
            dw_1->SetColumn(refused.column);
            rt::messageBox("提示", refused.text, rt::Icon::Exclamation);
            dw_1->setFocus();
            return;
        }
    }
    // Each line's amounts as its price, quantity and rate give them, whatever order they were typed in.
    for (long r = 1; r <= dw_1->RowCount(); ++r) computeLineOf(*dw_1, r);
    if (dw_1->RowCount() < 1 || total().sign() <= 0) {
        rt::messageBox(title(), "无结帐金额 ...");
        if (dw_1->RowCount() > 0) dw_1->setFocus();
        return;
    }
    // A check-out still open shows an earlier state of the purchase: a new one takes the purchase as it is now.
    endCheckOut();
    rt::openWithParm("w_out_sk", rt::Parm(static_cast<rt::Object*>(this)), this);
}

void w_out::endCheckOut() {
    for (const auto& w : rt::app().openWindows())
        if (auto* sk = dynamic_cast<w_out_sk*>(w.get()); sk && sk->isValid() && sk->opener() == this) {
            rt::close(*sk);
            return;
        }
}

void w_out::clear() {
    endCheckOut();
    dw_1->Reset();
    dw_2->Reset();
    dw_3->Reset();
    sle_1->setFocus();
}

void w_out::layout() {
    if (buttonsMargin_ <= 0) return;  // not measured yet: the window is still opening
    const int buttonsY = std::max(dw_1->y() + listGap_, height() - buttonsMargin_);
    for (rt::CommandButton* b : {cb_export, cb_print, cb_delete, cb_del, cb_3, cb_2}) b->setY(buttonsY);
    dw_1->setWidth(std::max(0, width() - dw_1->x() - rightMargin_));
    dw_1->setHeight(std::max(0, buttonsY - listGap_ - dw_1->y()));
}

}  // namespace card
