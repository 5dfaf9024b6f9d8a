/*
 * Lays out the shared cash form and keeps three boxes in step: cash on hand (sle_4), amount
 * (sle_5) and cash after (sle_6). Opening the window reads the cash from the database into sle_4;
 * from then on the checks work from that shown text, not from a new read. Leaving the amount box,
 * or refreshing the cash, runs amountLeft, which adjusts the amount and recomputes the cash after.
 * The confirm button gets no handler here; w_cash_handover attaches one that uses these checks
 * before it writes.
 */
#include "sysmanager/w_cash_form.h"

#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "sysmanager/cash_form_helpers.h"
#include "sysmanager/cash_records.h"

namespace sysmanager {

namespace {

// An amount is money of the stored kind: cents, as many whole places as the amount columns hold.
constexpr const char* kAmountMask = "###############0.00";

}  // namespace

w_cash_form::w_cash_form(const std::string& title, bool adds) : adds_(adds) {
    setTitle(title);
    resize(2200, 1700);
    auto label = [this](const char* name, const char* text, int x, int y) {
        auto* s = add<rt::StaticText>(name);
        s->setText(text);
        s->setAlignment(rt::Alignment::Right);
        s->move(x, y + 10);
        s->resize(420, 72);
        return s;
    };
    auto box = [this](const char* name, int x, int y, bool password, bool readOnly, int tab) {
        auto* e = add<rt::SingleLineEdit>(name);
        e->move(x, y);
        e->resize(560, 88);
        e->setPassword(password);
        e->setDisplayOnly(readOnly);
        e->setTabOrder(tab);
        return e;
    };
    st_1 = label("st_1", "当班操作员：", 60, 100);
    sle_1 = box("sle_1", 500, 100, false, true, 0);
    st_2 = label("st_2", "操作员密码：", 1080, 100);
    sle_2 = box("sle_2", 1520, 100, true, false, 10);
    st_3 = label("st_3", "对方账号：", 60, 260);
    st_4 = label("st_4", "对方密码：", 1080, 260);
    ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
    ddlb_1->move(500, 260);
    ddlb_1->resize(560, 600);
    ddlb_1->setTabOrder(20);
    sle_3 = box("sle_3", 1520, 260, true, false, 30);
    st_5 = label("st_5", "在手款：", 60, 420);
    st_6 = label("st_6", "", 1080, 420);
    // The cash on hand and the cash after are number fields of money, shown only: they stand right.
    auto shownAmount = [this](const char* name, int x, int y) {
        auto* e = add<rt::NumberEdit>(name, kAmountMask);
        e->move(x, y);
        e->resize(560, 88);
        e->setDisplayOnly(true);
        e->setTabOrder(0);
        return e;
    };
    sle_4 = shownAmount("sle_4", 500, 420);
    sle_5 = add<rt::NumberEdit>("sle_5", kAmountMask);
    sle_5->move(1520, 420);
    sle_5->resize(560, 88);
    sle_5->setTabOrder(40);
    // Needs st_6 and sle_5 to exist already, as it writes to both.
    nameAmount("金额");
    st_7 = label("st_7", "备注：", 60, 740);
    mle_1 = add<rt::MultiLineEdit>("mle_1");
    mle_1->move(500, 740);
    mle_1->resize(1580, 400);
    mle_1->setTabOrder(50);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("确定");
    cb_1->move(700, 1300);
    cb_1->resize(320, 100);
    cb_1->setTabOrder(60);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(1100, 1300);
    cb_2->resize(320, 100);
    cb_2->setTabOrder(70);
    st_8 = label("st_8", "操作后在手款：", 60, 580);
    sle_6 = shownAmount("sle_6", 500, 580);

    // The operator and his cash are read on opening, not on construction. This also lets offers
    // reach a derived form's override, which a virtual call made in this constructor would not.
    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        const std::string op = corefun::globals().gs_operator_name;
        for (const std::string& u : handoverUsers(corefun::sqlca(), op))
            if (offers(u)) ddlb_1->addItem(u);
        sle_1->setText(op);
        sle_4->setText(cashText(cashOnHand(corefun::sqlca(), op)));
        return 0L;
    });
    sle_5->on("losefocus", [this](rt::EventArgs&) {
        amountLeft();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_cash_form::nameAmount(const std::string& caption) {
    st_6->setText(caption + "：");
    // Never below zero (an amount above the cash on hand becomes the cash on hand as the box is left).
    const std::string refusal = caption + "不能小于零，请重新输入!";
    // The refusal text is captured by value because the check outlives this call. An empty box
    // passes here; amountTyped reports it as no amount.
    corefun::giveBound(*sle_5, caption, [refusal](const rt::Value& v) {
        return !v.isNull() && v.toDecimal().isNegative() ? refusal : std::string();
    });
}

bool w_cash_form::amountPasses() { return corefun::fieldsPass({sle_5}); }

std::optional<rt::Decimal> w_cash_form::amountOf(const std::string& text) { return rt::Decimal::parse(trimmed(text)); }

std::optional<rt::Decimal> w_cash_form::amountTyped() const {
    const rt::Value v = sle_5->value();
    if (v.isNull()) return std::nullopt;
    return v.toDecimal();
}

// The cash box is filled first because amountLeft reads it back as the limit and the starting
// figure.
void w_cash_form::showCashOnHand() {
    sle_4->setText(cashText(cashOnHand(corefun::sqlca(), corefun::globals().gs_operator_name)));
    amountLeft();
}

// The rollback comes first, so the cash is read outside the refused unit and no unit stays open
// while the message waits for an answer.
void w_cash_form::refuseChangedCash(rt::sql::UnitOfWork& unit, const rt::Decimal& now) {
    unit.rollback();
    showCashOnHand();
    rt::messageBox("提示", cashChangedText(now), rt::Icon::Information, rt::Buttons::OK, 1);
    sle_5->setFocus();
}

// The amount is emptied before the cash is read again; otherwise the amount just recorded would be
// applied a second time in the cash after. With 300.00 left, both cash boxes then show 300.00.
void w_cash_form::startNextAmount() {
    sle_5->setText("");
    showCashOnHand();
}

// An unreadable box counts as 0, and amountWithinCash then refuses every amount.
rt::Decimal w_cash_form::cashShown() const { return amountOf(sle_4->text()).value_or(rt::Decimal(0)); }

bool w_cash_form::amountWithinCash(const rt::Decimal& amount) const {
    return amount.sign() > 0 && amount <= cashShown();
}

void w_cash_form::amountLeft() {
    const rt::Decimal cash = cashShown();
    const std::optional<rt::Decimal> typed = amountTyped();
    // Only whole parts are compared. With 100.50 on hand, 101.00 is replaced by 100.50, but 100.80
    // stays as typed and is left for amountWithinCash to refuse.
    if (typed && typed->truncate(0) > cash.truncate(0)) sle_5->setText(sle_4->text());
    // The box is read again because the line above may have replaced its text. An empty box counts
    // as 0, so the cash after equals the cash on hand.
    const rt::Decimal amount = amountTyped().value_or(rt::Decimal(0)).round(2);
    sle_6->setText(money(adds_ ? cash + amount : cash - amount));
}

}  // namespace sysmanager
