#include "sysmanager/w_cash_form.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/server_time.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/datetime.h"
#include "sysmanager/cash_records.h"

namespace sysmanager {

namespace {

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

rt::Value storedPassword(const std::string& userId) {
    rt::Value stored = rt::Value::null(rt::Kind::String);
    if (corefun::sqlca().selectInto("select u_password from app_user where u_id = ?", {&stored}, {rt::Value(userId)}) != 0)
        return rt::Value::null(rt::Kind::String);
    return stored;
}

std::string money(const rt::Decimal& d) { return d.rescaled(2).toString(); }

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
    st_6 = label("st_6", "金额：", 1080, 420);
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

std::optional<rt::Decimal> w_cash_form::amountOf(const std::string& text) { return rt::Decimal::parse(trimmed(text)); }

std::optional<rt::Decimal> w_cash_form::amountTyped() const {
    const rt::Value v = sle_5->value();
    if (v.isNull()) return std::nullopt;
    return v.toDecimal();
}

void w_cash_form::showCashOnHand() {
    sle_4->setText(cashText(cashOnHand(corefun::sqlca(), corefun::globals().gs_operator_name)));
    amountLeft();
}

void w_cash_form::refuseChangedCash(rt::sql::UnitOfWork& unit, const rt::Decimal& now) {
    unit.rollback();
    showCashOnHand();
    rt::messageBox("提示", cashChangedText(now), rt::Icon::Information, rt::Buttons::OK, 1);
    sle_5->setFocus();
}

void w_cash_form::startNextAmount() {
    sle_5->setText("");
    showCashOnHand();
}

rt::Decimal w_cash_form::cashShown() const { return amountOf(sle_4->text()).value_or(rt::Decimal(0)); }

bool w_cash_form::amountWithinCash(const rt::Decimal& amount) const {
    return amount.sign() > 0 && amount <= cashShown();
}

void w_cash_form::amountLeft() {
    const rt::Decimal cash = cashShown();
    const std::optional<rt::Decimal> typed = amountTyped();
    if (typed && (typed->isNegative() || typed->truncate(0) > cash.truncate(0))) sle_5->setText(sle_4->text());
    const rt::Decimal amount = amountTyped().value_or(rt::Decimal(0)).round(2);
    sle_6->setText(money(adds_ ? cash + amount : cash - amount));
}

// ---- hand-in and hand-out ----

// Cash is handed in and out to the cent: every amount is checked against the cash on hand as held.
w_cash_handover::w_cash_handover(const std::string& title, const char* kind, bool adds)
    : w_cash_form(title, adds), kind_(kind) {
    cb_1->on("clicked", [this](rt::EventArgs&) {
        confirm();
        return 0L;
    });
}

void w_cash_handover::confirm() {
    const std::string account = trimmed(ddlb_1->text());
    // Refused with a word naming the field: a silent confirm reads as a hand-in that did not work.
    if (account.empty()) {
        rt::messageBox("提示", "请选择对方账号!", rt::Icon::Exclamation, rt::Buttons::OK, 1);
        ddlb_1->setFocus();
        return;
    }
    const bool operatorOk = rt::verifyPassword(trimmed(sle_2->text()), storedPassword(sle_1->text()));
    const bool accountOk = rt::verifyPassword(trimmed(sle_3->text()), storedPassword(account));
    if (!operatorOk || !accountOk) {
        rt::messageBox("提示", "密码输入不正确!", rt::Icon::Information, rt::Buttons::OK, 1);
        return;
    }
    const rt::DateTime when = corefun::recordClock();
    const rt::Decimal amount = amountTyped().value_or(rt::Decimal(0)).round(2);
    // A hand-out is limited as a hand-in is, though it adds to the cash.
    if (!amountWithinCash(amount)) {
        sle_5->setFocus();
        return;
    }
    const std::string remark = trimmed(mle_1->text());
    const std::string question = "当班操作员：" + corefun::globals().gs_operator_name + "，上缴账号：" + account +
                                 "，缴款时间：" + when.toString() + "\n上缴款额：￥" + money(amount) +
                                 "元，此次上缴后在手款为：￥" + trimmed(sle_6->text()) +
                                 "元\n以上缴款数据如果正确请按\"是\"完成交接，如果不正确请按\"否\"取消交接！";
    if (rt::messageBox("确定上缴款数目", question, rt::Icon::Question, rt::Buttons::YesNo, 2) != 1) return;
    rt::sql::Transaction& tx = corefun::sqlca();
    {
        rt::sql::UnitOfWork unit(tx);
        // The amount was checked against the cash shown: written only while that is still the cash on hand
        // (another window may have handed it in or over meanwhile).
        rt::Decimal now(0);
        const CashWrite written =
            unit.ok() ? writeCashMovement(tx, kind_, corefun::globals().gs_operator_name, account, when, amount, remark,
                                          cashShown(), &now)
                      : CashWrite::Failed;
        if (written == CashWrite::CashChanged) return refuseChangedCash(unit, now);
        if (written != CashWrite::Done || unit.commit() != 0) {
            corefun::failUnitSaying(unit, "提示", "上缴金额失败!", rt::Icon::Information);
            return;
        }
    }
    // The next hand-in of this opening is checked against the cash as it is now, not as it was at opening.
    startNextAmount();
    rt::messageBox("提示", "上缴金额成功!", rt::Icon::Information, rt::Buttons::OK, 1);
}

}  // namespace sysmanager
