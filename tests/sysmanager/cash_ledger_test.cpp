// The cash on hand over sequences of check-outs, hand-ins, hand-outs and hand-overs: each step written as
// the windows write it (the writers inside a unit, against the cash a window would show), then every
// operator's cash on hand read through the one function, and the record rules checked after each sequence.
#include "sm_fixture.h"

#include "database/invariants.h"
#include "runtime/sql/unit_of_work.h"
#include "sysmanager/cash_records.h"

namespace smtest {
namespace {

enum class Op { CheckOut, HandIn, HandOut, HandOver };

struct Step {
    Op op;
    const char* who;         // the operator (the outgoing one of a hand-over)
    const char* amount;      // cash taken, handed in, out or over ("": a hand-over of no amount)
    const char* to = "";     // a hand-over's successor
    const char* deposit = "0";
    bool sameSecond = false;  // at the time of the step before
};

struct Expected {
    const char* who;
    const char* cash;
};

struct Sequence {
    const char* what;
    std::vector<Step> steps;
    std::vector<Expected> cash;
};

class CashLedgerTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        for (const char* u : {"wang", "amy", "bob"})
            exec("insert into app_user (u_id, u_name, u_password, qx) values (?, ?, 'pw', '1')",
                 {rt::Value(u), rt::Value(u)});
    }

    // Runs one step at `when`, as its window would: the cash shown is the cash on hand read before it.
    void run(const Step& s, const rt::DateTime& when, int n) {
        const rt::Decimal amount = *s.amount ? *rt::Decimal::parse(s.amount) : rt::Decimal(0);
        if (s.op == Op::CheckOut) {
            // a cash check-out as the desk stores it: the guest's payment and the change handed back
            exec("insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 结账方式) "
                 "values (?, ?, ?, ?, ?, ?, ?, '现金')",
                 {rt::Value(std::to_string(n)), rt::Value(amount), rt::Value(amount + rt::Decimal(10)),
                  rt::Value(amount + rt::Decimal(10)), rt::Value(rt::Decimal(10)), rt::Value(s.who),
                  rt::Value(when.toString())});
            return;
        }
        const rt::Decimal shown = sysmanager::cashOnHand(*tx, s.who);
        rt::sql::UnitOfWork unit(*tx);
        ASSERT_TRUE(unit.ok());
        sysmanager::CashWrite w;
        if (s.op == Op::HandOver)
            w = sysmanager::writeShiftRow(*tx, s.who, s.to, when,
                                          *s.amount ? std::optional<rt::Decimal>(amount) : std::nullopt,
                                          *rt::Decimal::parse(s.deposit), shown);
        else
            w = sysmanager::writeCashMovement(*tx, s.op == Op::HandIn ? sysmanager::kHandIn : sysmanager::kHandOut,
                                              s.who, "admin", when, amount, "", shown);
        ASSERT_EQ(w, sysmanager::CashWrite::Done);
        ASSERT_EQ(unit.commit(), 0);
    }
};

TEST_F(CashLedgerTest, TheCashOnHandIsTheSumOfEveryMovementWhateverTheOrder) {
    using enum Op;
    const Sequence sequences[] = {
        {"nothing yet", {}, {{"wang", "0.00"}}},
        {"what is kept at a hand-over stays when the shift comes back",
         {{CheckOut, "wang", "5.05"}, {HandOver, "wang", "5.00", "admin"}, {HandOver, "admin", "5.00", "wang"}},
         {{"wang", "5.05"}, {"admin", "0.00"}}},
        {"check-outs after handing the cash over count, the shift handed back joins them",
         {{CheckOut, "wang", "10"}, {HandOver, "wang", "10", "admin"}, {CheckOut, "wang", "7"},
          {HandOver, "admin", "10", "wang"}, {CheckOut, "wang", "1.50"}},
         {{"wang", "18.50"}, {"admin", "0.00"}}},
        {"hand-ins leave, hand-outs join, the deposit comes with the shift",
         {{CheckOut, "amy", "100.04"}, {HandIn, "amy", "60.02"}, {HandOut, "amy", "5"},
          {HandOver, "amy", "40", "bob", "20.50"}, {HandIn, "bob", "60.50"}},
         {{"amy", "5.02"}, {"bob", "0.00"}}},
        {"a hand-over of no amount moves only the deposit",
         {{CheckOut, "amy", "12"}, {HandOver, "amy", "", "bob", "3"}},
         {{"amy", "12.00"}, {"bob", "3.00"}}},
        {"the same second: a check-out before the hand-over, a hand-in right after it",
         {{CheckOut, "amy", "84"}, {HandOver, "amy", "80", "bob", "0", true}, {HandIn, "amy", "4", "", "0", true},
          {CheckOut, "amy", "2", "", "0", true}},
         {{"amy", "2.00"}, {"bob", "80.00"}}},
        {"back and forth: every hand-over counted once on each side",
         {{CheckOut, "amy", "30"}, {HandOver, "amy", "30", "bob"}, {CheckOut, "bob", "20"},
          {HandOver, "bob", "45", "wang"}, {HandOver, "wang", "45", "amy"}, {CheckOut, "amy", "0.01"},
          {HandOver, "amy", "45.01", "bob"}},
         {{"amy", "0.00"}, {"bob", "50.01"}, {"wang", "0.00"}}},
    };
    for (const Sequence& q : sequences) {
        SCOPED_TRACE(q.what);
        for (const char* t : {"shift", "cash_handover", "checkout"}) exec(std::string("delete from ") + t);
        rt::DateTime when = *rt::DateTime::parse("2026-06-01 10:00:00");
        int n = 0;
        for (const Step& s : q.steps) {
            if (!s.sameSecond) when = when.addSeconds(60);
            run(s, when, ++n);
        }
        for (const Expected& e : q.cash)
            EXPECT_EQ(sysmanager::cashCents(sysmanager::cashOnHand(*tx, e.who)).toString(), e.cash) << e.who;
        // Each hand-over's row holds the cash its operator had and keeps what it says.
        EXPECT_EQ(db::describe(db::brokenInvariants(database())), "");
    }
}

// A writer refuses when the cash on hand is no longer the figure the window showed: the same cash handed in
// from another window meanwhile is never handed over too, nor handed in twice.
TEST_F(CashLedgerTest, AWriteChecksTheCashShownInsideItsUnit) {
    exec("insert into checkout (单号, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 结账方式) "
         "values ('1', 840000, 840000, 0, 'amy', '2026-06-01 10:00:00', '现金')");
    const rt::Decimal shown = sysmanager::cashOnHand(*tx, "amy");
    ASSERT_EQ(shown, rt::Decimal(84));
    const rt::DateTime when = *rt::DateTime::parse("2026-06-01 10:05:00");
    {
        rt::sql::UnitOfWork unit(*tx);
        ASSERT_EQ(sysmanager::writeCashMovement(*tx, sysmanager::kHandIn, "amy", "admin", when, rt::Decimal(84), "", shown),
                  sysmanager::CashWrite::Done);
        ASSERT_EQ(unit.commit(), 0);
    }
    rt::Decimal now(-1);
    {
        rt::sql::UnitOfWork unit(*tx);
        EXPECT_EQ(sysmanager::writeShiftRow(*tx, "amy", "bob", when, rt::Decimal(84), rt::Decimal(0), shown, nullptr, &now),
                  sysmanager::CashWrite::CashChanged);
        EXPECT_EQ(now, rt::Decimal(0));
        EXPECT_EQ(sysmanager::writeCashMovement(*tx, sysmanager::kHandIn, "amy", "admin", when, rt::Decimal(84), "", shown),
                  sysmanager::CashWrite::CashChanged);
    }
    EXPECT_EQ(count("select count(*) from shift"), 0);
    EXPECT_EQ(count("select count(*) from cash_handover"), 1);
    EXPECT_EQ(sysmanager::cashChangedText(now), "在手款已有变动，现在手款为：￥0.00元，请核对金额后重新确认！");
}

}  // namespace
}  // namespace smtest
