// The check-out service without its window: every kind settled on a single table and a merged group, the
// rows stored with their exact amounts and the takings they bring in, the record rules after each; and the
// refusals (bill changed or gone, short cash, no credit unit, a card changed since its window checked it),
// each of which leaves the desk exactly as it was.
#include "co_fixture.h"

#include "database/invariants.h"
#include "runtime/sys/format.h"
#include "tableservice/checkout_service.h"
#include "tableservice/checkout_takings.h"
#include "toolbar/m_main.h"

namespace cotest {
namespace {

using tableservice::CheckoutPayment;
using tableservice::Settled;

rt::Decimal dec(const char* t) { return rt::Decimal::fromText(t); }

class CheckoutService : public CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        exec("update member_card set 卡密码 = ? where 会员卡号 = '10000001'", {rt::Value(rt::hashPassword("pw1"))});
    }
    // C01 with two lines (15.36), merged with C03 and C04 when `merged` (65.37 in all).
    void openGroup(bool merged) {
        openBill("C01", {{"锅贴", "12.35"}, {"茶位", "3.01"}});
        if (!merged) return;
        openBill("C03", {{"汤面", "20.00"}});
        openBill("C04", {{"包厢费", "30.01"}});
        merge("C03", "C01");
        merge("C04", "C01");
    }
    tableservice::CheckoutQuote quoted(const std::string& table) {
        auto q = tableservice::quote(*tx, table);
        EXPECT_TRUE(q.has_value()) << tx->SQLErrText;
        return q ? *q : tableservice::CheckoutQuote{};
    }
    CheckoutPayment payment(const std::string& type, const rt::Decimal& due, const rt::Decimal& paid) {
        CheckoutPayment p;
        p.type = type;
        p.due = due;
        p.paid = p.received = paid;
        p.change = paid - due;
        p.remark = rt::Value("备注");
        p.operatorName = "admin";
        p.time = *rt::DateTime::parse("2026-12-16 10:00:00");
        if (type == "挂帐") p.creditUnit = "东方建筑公司";
        return p;
    }
    static tableservice::JointPayment joint(const rt::Decimal& due, const rt::Decimal& cash, const rt::Decimal& card) {
        tableservice::JointPayment j;
        j.due = due;
        j.way1 = cash;
        j.credit = card;
        j.change = cash + card - due;
        j.operatorName = "admin";
        j.when = *rt::DateTime::parse("2026-12-16 10:00:00");
        return j;
    }
    static tableservice::MemberPayment byCard(const rt::Decimal& due, const std::string& password = "pw1") {
        tableservice::MemberPayment m;
        m.card = "10000001";
        m.member = "张三";
        m.typedPassword = password;
        m.operatorId = "admin";
        // A 95% card: the card pays, and the takings count, the discounted amount in cents.
        m.amount = due;
        m.rate = dec("0.95");
        m.discounted = (due * m.rate).round(2);
        m.when = *rt::DateTime::parse("2026-12-16 10:00:00");
        return m;
    }
    std::string brokenRules() { return db::describe(db::brokenInvariants(database())); }
};

TEST_F(CheckoutService, QuoteReadsTheGroupAsTheWindowShowsIt) {
    openGroup(true);
    const auto q = quoted("C01");
    EXPECT_EQ(q.table, "C01");
    ASSERT_EQ(q.lines.size(), 4u);
    EXPECT_EQ(q.total.toDecimal(), dec("65.37"));
    EXPECT_EQ(q.bills.size(), 3u);
    // The window on the same table shows the same lines and total.
    Window& w = openCheckout("C01");
    EXPECT_EQ(w.dw_1->RowCount(), 4);
    EXPECT_EQ(w.em_4->text(), "65.37");
    EXPECT_EQ(tableservice::quoteOfShown("C01", *w.dw_1, *w.dw_4).total.toDecimal(), q.total.toDecimal());
    // A table without a bill quotes nothing; one with a line without an amount has no total.
    EXPECT_TRUE(quoted("C02").lines.empty());
    exec("update bill_item set 总金 = null where 消费项目 = '茶位'");
    EXPECT_TRUE(quoted("C01").total.isNull());
}

// Every kind on a single table and on a merged group of three: what is stored, the takings, the group
// closed whole, the record rules.
TEST_F(CheckoutService, SettlesEveryKindAndTheRecordRulesHold) {
    struct Case {
        const char* kind;
        const char* paid;      // the guest's payment box
        const char* received;  // takings: what the desk kept and the card paid
        const char* cash;      // takings: the cash part
    };
    // "due": the group's amount due (15.36 single, 65.37 merged); "card": what the card paid for it.
    const Case cases[] = {
        {"现金", "100.00", "due", "due"}, {"签单", "0", "0", "0"},    {"挂帐", "0", "0", "0"},
        {"免费", "0", "0", "0"},         {"退单", "0", "0", "0"},    {"联合结帐", "due", "due", "10.00"},
        {"会员结帐", "due", "card", "0"},
    };
    rt::Decimal charged(0);
    for (const bool merged : {false, true}) {
        for (const Case& c : cases) {
            const std::string kind = c.kind;
            SCOPED_TRACE(kind + (merged ? " merged" : " single"));
            openGroup(merged);
            const rt::Decimal due = merged ? dec("65.37") : dec("15.36");
            auto amount = [&](const char* t) {
                const std::string a = t;
                return a == "due" ? due : a == "card" ? byCard(due).discounted : dec(t);
            };
            const auto q = quoted("C01");
            CheckoutPayment p = payment(kind, due, amount(c.paid));
            if (kind == "联合结帐") p.joint = joint(due, dec("10.00"), due - dec("10.00"));
            if (kind == "会员结帐") {
                p.member = byCard(due);
                charged += p.member->discounted;
            }
            const auto s = tableservice::settle(*tx, q, p);
            ASSERT_EQ(s.outcome, Settled::Done) << s.errorText;
            EXPECT_FALSE(tx->inUnitOfWork());
            const rt::Value no(s.number);

            EXPECT_EQ(rows("select money(应收金额), money(实收金额), money(宾客支付), money(找零), 结账方式, 餐台编号, "
                           "coalesce(挂帐单位, '-'), 备注 from checkout where 单号 = ?",
                           {no}),
                      std::vector<std::string>{rt::decimalText(due) + "|" + rt::decimalText(p.received) + "|" +
                                               rt::decimalText(p.paid) + "|" + rt::decimalText(p.change) + "|" + kind +
                                               "|C01|" + (kind == "挂帐" ? "东方建筑公司" : p.joint || p.member ? "-" : "") +
                                               "|备注"});
            EXPECT_EQ(text("select count(*) || '|' || money(sum(总金)) from bill_history where 单号 = ? and 结账方式 = ?",
                           {no, rt::Value(kind)}),
                      std::string(merged ? "4|" : "2|") + rt::decimalText(due));
            EXPECT_EQ(text("select money(received) || '|' || money(cash) from (" + tableservice::checkoutTakingsSelect() +
                               ") t where 单号 = ?",
                           {no}),
                      rt::decimalText(amount(c.received)) + "|" + rt::decimalText(amount(c.cash)));
            EXPECT_EQ(count("select count(*) from joint_payment where 单号 = ?", {no}), kind == "联合结帐" ? 1 : 0);
            EXPECT_EQ(count("select count(*) from member_payment where 单号 = ?", {no}), kind == "会员结帐" ? 1 : 0);
            EXPECT_EQ(count("select count(*) from bill where 主单餐台 in ('C01', 'C03', 'C04')"), 0);
            EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 in ('C01', 'C03', 'C04')"), 0);
            EXPECT_EQ(count("select count(*) from dining_table where 餐台编号 in ('C01', 'C03', 'C04') and 餐台状态 = '可供'"), 3);
            EXPECT_EQ(count("select count(*) from bill"), 3);  // the demo's own bills stay open
            EXPECT_EQ(brokenRules(), "");
        }
    }
    EXPECT_EQ(text("select money(卡余额) from member_card where 会员卡号 = '10000001'"),
              rt::decimalText(dec("500.00") - charged));
}

// Each refusal writes nothing: the desk, the payments and the card are as they were, no unit is left open.
TEST_F(CheckoutService, RefusalsLeaveTheDeskAsItWas) {
    struct Case {
        const char* name;
        const char* kind;
        const char* paid;
        // What another desk does after the quote: statements split by ";", "settle" (the same quote settled
        // in cash there), or "".
        const char* meanwhile;
        Settled outcome;
        tableservice::MemberPaid card;
        const char* errorText;
    };
    using tableservice::MemberPaid;
    const Case cases[] = {
        {"line added", "现金", "20", "insert into bill_item (餐台编号, 消费项目, 单价, 数量, 总金, 主单餐台, 餐台类型, 操作员) "
                                    "values ('C01', '啤酒', 80000, 1, 80000, 'C01', 'C01', 'admin')",
         Settled::LinesChanged, MemberPaid::Done, tableservice::kLinesChanged},
        {"more time given", "联合结帐", "15.36", "update bill_item set 数量 = 2, 总金 = 60200 where 消费项目 = '茶位'",
         Settled::LinesChanged, MemberPaid::Done, tableservice::kLinesChanged},
        {"line removed", "会员结帐", "15.36", "delete from bill_item where 消费项目 = '茶位'", Settled::LinesChanged,
         MemberPaid::Done, tableservice::kLinesChanged},
        {"settled elsewhere", "会员结帐", "15.36", "settle", Settled::NoBill, MemberPaid::Done,
         toolbar::kCheckoutRefusal},
        {"short by a cent", "现金", "15.35", "", Settled::ShortPayment, MemberPaid::Done, ""},
        {"emptied payment", "现金", "0", "", Settled::ShortPayment, MemberPaid::Done, ""},
        // No kind takes a payment below zero, whether or not it must cover the bill.
        {"signed below zero", "签单", "-5", "", Settled::NegativePayment, MemberPaid::Done, ""},
        {"on account below zero", "挂帐", "-0.01", "", Settled::NegativePayment, MemberPaid::Done, ""},
        {"free below zero", "免费", "-15.36", "", Settled::NegativePayment, MemberPaid::Done, ""},
        {"cancelled below zero", "退单", "-1", "", Settled::NegativePayment, MemberPaid::Done, ""},
        {"cash below zero", "现金", "-20", "", Settled::NegativePayment, MemberPaid::Done, ""},
        {"joint below zero", "联合结帐", "-15.36", "", Settled::NegativePayment, MemberPaid::Done, ""},
        {"card password changed", "会员结帐", "15.36", "update member_card set 卡密码 = 'other' where 会员卡号 = '10000001'",
         Settled::CardRefused, MemberPaid::PasswordWrong, ""},
        {"card spent elsewhere", "会员结帐", "15.36", "insert into member_payment (单号, 会员卡号, 折前金额, 折扣率, 折后金额, 会员姓名) values "
         "('26121500999', '10000001', 4860000, 10000, 4860000, '张三');"
         "update member_card set 卡余额 = 140000 where 会员卡号 = '10000001'",
         Settled::CardRefused, MemberPaid::Short, ""},
        {"card lost", "会员结帐", "15.36", "update member_card set 卡状态 = '挂失' where 会员卡号 = '10000001'",
         Settled::CardRefused, MemberPaid::NotInUse, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openGroup(false);
        const auto q = quoted("C01");
        const std::string kind = c.kind;
        CheckoutPayment p = payment(kind, dec("15.36"), dec(c.paid));
        if (kind == "联合结帐") p.joint = joint(dec("15.36"), dec("15.36"), dec("0"));
        if (kind == "会员结帐") p.member = byCard(dec("15.36"));
        const bool settledElsewhere = std::string(c.meanwhile) == "settle";
        if (settledElsewhere)
            ASSERT_EQ(tableservice::settle(*tx, q, payment("现金", dec("15.36"), dec("20"))).outcome, Settled::Done);
        for (std::string rest = settledElsewhere ? "" : c.meanwhile; !rest.empty();) {
            const std::size_t end = rest.find(';');
            exec(rest.substr(0, end));
            rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
        }
        const auto before = deskState();  // the check-out rows and the payments among it
        const auto s = tableservice::settle(*tx, q, p);
        EXPECT_EQ(s.outcome, c.outcome) << s.errorText;
        EXPECT_EQ(s.card, c.card);
        EXPECT_EQ(s.errorText, c.errorText);
        EXPECT_FALSE(tx->inUnitOfWork());
        EXPECT_EQ(deskState(), before);
        EXPECT_EQ(brokenRules(), "");
        // Clear the table for the next case.
        exec("delete from bill_item where 餐台编号 = 'C01'");
        exec("delete from bill where 主单餐台 = 'C01'");
        exec("update dining_table set 餐台状态 = '可供' where 餐台编号 = 'C01'");
        exec("delete from member_payment where 单号 = '26121500999'");
        exec("update member_card set 卡密码 = ?, 卡余额 = 5000000, 卡状态 = '启用' where 会员卡号 = '10000001'",
             {rt::Value(rt::hashPassword("pw1"))});
    }
}

TEST_F(CheckoutService, ATableWithoutABillOrOnAccountWithoutAUnitIsRefused) {
    const auto before = deskState();
    EXPECT_EQ(tableservice::settle(*tx, quoted("C02"), payment("现金", dec("0"), dec("0"))).outcome, Settled::NoBill);
    openGroup(false);
    CheckoutPayment p = payment("挂帐", dec("15.36"), dec("0"));
    p.creditUnit.clear();
    EXPECT_EQ(tableservice::settle(*tx, quoted("C01"), p).outcome, Settled::NoCreditUnit);
    EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 0);
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'C01'"), 1);
    EXPECT_FALSE(tx->inUnitOfWork());
}

}  // namespace
}  // namespace cotest

namespace cotest {
namespace {

// A payment box is read as the box itself reads it; only the settlement tells an emptied box (none paid)
// from one that holds no amount.
TEST(CheckoutAmounts, APaymentBoxIsReadAsTheBoxReadsIt) {
    struct Case {
        const char* text;
        const char* shown;    // amountOfText: what the amounts beside it follow
        const char* settled;  // amountOfBox: nullptr when refused
    };
    const Case cases[] = {
        {"66.00", "66", "66"},  {"1,000", "1000", "1000"}, {"1,000.50", "1000.5", "1000.5"}, {" 70 ", "70", "70"},
        {"", "0", "0"},         {".", "0", "0"},           {"-", "0", "0"},                  {"-12.30", "-12.3", "-12.3"},
        {"-.", "0", nullptr},   {"1-2", "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rt::decimalText(tableservice::amountOfText(c.text)), c.shown);
        const auto settled = tableservice::amountOfBox(c.text);
        EXPECT_EQ(settled.has_value(), c.settled != nullptr);
        if (settled && c.settled) EXPECT_EQ(rt::decimalText(*settled), c.settled);
    }
}

}  // namespace
}  // namespace cotest
