// The demo grown by two busy years (bench/gen_large.h), as the large-database sweep and the benchmarks use
// it: its sizes follow the scale, every record rule still holds, and the program's own next numbers are free.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "bench/gen_large.h"
#include "database/database.h"
#include "database/invariants.h"
#include "db_fixture.h"

namespace {

// Opens its own read-only connection for each query, so it sees just what was committed to the
// file. Gives -1 if the file can't be opened, the statement doesn't compile or no row comes back;
// no expected count is negative, so a broken query can't pass as an empty result.
long long countOf(const std::string& file, const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    // Takes the first column of the first row as an integer: a fraction is cut off and a null
    // reads as 0.
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    // Also reached after a failure: finalizing a null statement does nothing, and SQLite wants the
    // handle closed even when opening failed.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return n;
}

TEST(GrownDemo, SizesFollowTheScaleAndEveryRecordRuleHolds) {
    const std::filesystem::path dir = dbtest::scratchDir();
    const std::string file = (dir / "mealdesk.db").string();
    std::string error;
    ASSERT_TRUE(db::createDatabase(file, true, &error)) << error;
    // Counts afresh at each call, so the same helper gives the demo's sizes before growDemo and
    // the grown sizes after it.
    const auto before = [&](const char* table) { return countOf(file, std::string("select count(*) from ") + table); };
    // Taken before the growth, because the demo already has rows of its own and the checks below
    // are on the difference.
    const long long tables = before("dining_table"), cards = before("member_card"), checkouts = before("checkout"),
                    lines = before("bill_history"), onAccount = countOf(file, "select count(*) from checkout where 结账方式 = '挂帐'");
    const benchgen::LargeSizes s = benchgen::LargeSizes::scaled(0.01);
    EXPECT_EQ(s.checkouts, 3000);
    EXPECT_EQ(s.cards, 200);
    ASSERT_TRUE(benchgen::growDemo(file, s, &error)) << error;

    EXPECT_EQ(db::describe(db::brokenInvariants(file)), "");
    EXPECT_EQ(before("dining_table"), tables + s.tables);
    EXPECT_EQ(before("member_card"), cards + s.cards);
    // A lower bound, as are goods and reservations below, while the other sizes must match
    // exactly.
    EXPECT_GE(before("card_operation_log"), s.cards * s.cardLinesPerCard);
    EXPECT_EQ(before("checkout"), checkouts + s.checkouts);
    EXPECT_EQ(before("bill_history"), lines + s.checkouts * s.linesPerCheckout);
    // One check-out in twenty is on account: 3000 / 20 = 150 more than the demo had.
    EXPECT_EQ(countOf(file, "select count(*) from checkout where 结账方式 = '挂帐'"), onAccount + s.checkouts / 20);
    EXPECT_GE(before("goods"), s.goods);
    EXPECT_GE(before("reservation"), s.bookings);
    // Two years of bills, none today or yesterday (the demo's own days and the program's next numbers), each
    // numbered by its own day.
    EXPECT_EQ(countOf(file, "select count(*) from checkout where cast(substr(单号, 7) as integer) >= 50000 "
                            "and (substr(单号, 1, 6) <> substr(strftime('%Y%m%d', 结账时间), 3) "
                            "or date(结账时间) >= date('now', 'localtime', '-1 day'))"),
              0);
    // The span in days from the first check-out to the last, with the demo's own included and part
    // of a day cut off.
    EXPECT_GE(countOf(file, "select julianday(max(结账时间)) - julianday(min(结账时间)) from checkout"), 700);
    // Each check-out is what its lines add up to.
    EXPECT_EQ(countOf(file, "select count(*) from checkout c where 应收金额 <> (select sum(总金) from bill_history h "
                            "where h.单号 = c.单号) and cast(substr(单号, 7) as integer) >= 50000"),
              0);
    // With an error code the removal doesn't throw, so a folder that can't be deleted doesn't fail
    // the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The payments and hand-overs the reports of a large restaurant show: joint and card payments in their
// shares, each adding up to its check-out; every card paying, none overdrawn; the cards' expiry days
// spread, some lapsed and some lapsing within the reminder's month; two cashiers a day, each shift handed
// over with its cash.
TEST(GrownDemo, PaymentsHandOversAndExpiriesAreThereInTheirShares) {
    const std::filesystem::path dir = dbtest::scratchDir();
    const std::string file = (dir / "mealdesk.db").string();
    std::string error;
    ASSERT_TRUE(db::createDatabase(file, true, &error)) << error;
    // At this scale there are 3000 check-outs and 200 cards, so the shares below come to 300 joint
    // and 300 card payments, 40 discount cards and 50 cards with a time limit.
    const benchgen::LargeSizes s = benchgen::LargeSizes::scaled(0.01);
    ASSERT_TRUE(benchgen::growDemo(file, s, &error)) << error;
    // Stops here if a record rule is broken, since the shares would then say little.
    ASSERT_EQ(db::describe(db::brokenInvariants(file)), "");
    // Picks out the grown bills. A bill number is six digits of the day and then a running number,
    // which starts at 50000 for grown bills: 24030550001 is number 50001 of 240305. The column has
    // no table prefix, so the cash query, which joins two tables that both have it, spells the
    // condition out with its own.
    const std::string grown = " cast(substr(单号, 7) as integer) >= 50000";
    // Each query yields one number. Those looking for offenders expect 0, and the "at least" ones
    // compare inside the SQL and expect 1 for true. The card pattern means 2 followed by exactly
    // seven characters. A discount rate is in ten-thousandths: 5000 at a rate of 9000 becomes
    // 4500. Shift cash is the cash received less change, plus the first part of joint payments
    // less theirs; the shifts are summed without a filter, so shifts from the demo itself would
    // count too.
    const struct {
        const char* what;
        std::string sql;
        long long expected;
    } cases[] = {
        {"joint check-outs", "select count(*) from checkout where 结账方式 = '联合结帐' and" + grown, s.checkouts / 10},
        {"card check-outs", "select count(*) from checkout where 结账方式 = '会员结帐' and" + grown, s.checkouts / 10},
        {"joint payments", "select count(*) from joint_payment where" + grown, s.checkouts / 10},
        {"card payments", "select count(*) from member_payment where" + grown, s.checkouts / 10},
        {"check-outs of a joint or card kind without their payment",
         "select count(*) from checkout c where c.结账方式 in ('联合结帐', '会员结帐') and" + grown +
             " and not exists (select 1 from joint_payment j where j.单号 = c.单号)"
             " and not exists (select 1 from member_payment m where m.单号 = c.单号)",
         0},
        {"joint payments not adding up to their check-out",
         "select count(*) from joint_payment j join checkout c on c.单号 = j.单号 where j.方式一金额 + j.方式二金额 + "
         "j.信用卡金额 + j.储蓄卡金额 - j.找零 <> c.应收金额 or j.方式一金额 <= 0 or j.信用卡金额 + j.储蓄卡金额 < 0",
         0},
        {"card payments off their card type's rate",
         "select count(*) from member_payment p join member_card m on m.会员卡号 = p.会员卡号 join card_type t on "
         "t.卡类型 = m.卡类型 join checkout c on c.单号 = p.单号 where p.折扣率 <> t.折扣率 or p.折前金额 <> c.应收金额 "
         "or p.折后金额 <> p.折前金额 * t.折扣率 / 10000",
         0},
        {"grown cards paying no bill", "select count(*) from member_card m where 会员卡号 like '2_______' and not exists "
                                       "(select 1 from member_payment p where p.会员卡号 = m.会员卡号)", 0},
        {"cards overdrawn", "select count(*) from member_card where 卡余额 < 0", 0},
        {"discount cards among the grown", "select count(*) from member_card where 会员卡号 like '2_______' and 卡类型 = '折扣卡'",
         s.cards / 5},
        {"cards valid for a limited time",
         "select count(*) from member_card where 会员卡号 like '2_______' and 限期使用 = 't' and 到期日期 is not null",
         s.cards / 4},
        {"expiry days shared by more than two cards",
         "select count(*) from (select 到期日期 from member_card where 到期日期 is not null group by 到期日期 "
         "having count(*) > 2)", 0},
        {"lapsed cards at least", "select count(*) >= 10 from member_card where 到期日期 < date('now', 'localtime')", 1},
        {"cards lapsing within a month at least",
         "select count(*) >= 2 from member_card where 到期日期 between date('now', 'localtime') and "
         "date('now', 'localtime', '+30 days')", 1},
        {"cashiers' days of check-outs without their one hand-over",
         "select count(*) from (select date(结账时间) as d, 操作员 as o from checkout where" + grown + " group by d, o) x "
         "where (select count(*) from shift s where date(s.handover_time) = x.d and s.operator_id = x.o) <> 1",
         0},
        {"hand-overs of days nobody worked",
         "select count(*) from shift s where not exists (select 1 from checkout c where c.操作员 = s.operator_id and "
         "date(c.结账时间) = date(s.handover_time))",
         0},
        {"cashiers closing check-outs", "select count(distinct 操作员) from checkout where" + grown, 2},
        {"cash of the shifts against the cash taken",
         "select (select sum(cash_on_hand) from shift) - (select sum(case c.结账方式 when '现金' then c.实收金额 - c.找零 "
         "when '联合结帐' then j.方式一金额 - j.找零 else 0 end) from checkout c left join joint_payment j on j.单号 = c.单号 "
         "where cast(substr(c.单号, 7) as integer) >= 50000)",
         0},
        {"hand-overs to oneself", "select count(*) from shift where operator_id = successor_id", 0},
    };
    // Checks go on after a mismatch, so one run shows every share that is off, named by its
    // description.
    for (const auto& c : cases) EXPECT_EQ(countOf(file, c.sql), c.expected) << c.what;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
