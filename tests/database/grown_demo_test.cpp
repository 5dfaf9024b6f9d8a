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

long long countOf(const std::string& file, const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    return n;
}

TEST(GrownDemo, SizesFollowTheScaleAndEveryRecordRuleHolds) {
    const std::filesystem::path dir = dbtest::scratchDir();
    const std::string file = (dir / "mealdesk.db").string();
    std::string error;
    ASSERT_TRUE(db::createDatabase(file, true, &error)) << error;
    const auto before = [&](const char* table) { return countOf(file, std::string("select count(*) from ") + table); };
    const long long tables = before("dining_table"), cards = before("member_card"), checkouts = before("checkout"),
                    lines = before("bill_history"), onAccount = countOf(file, "select count(*) from checkout where 结账方式 = '挂帐'");
    const benchgen::LargeSizes s = benchgen::LargeSizes::scaled(0.01);
    EXPECT_EQ(s.checkouts, 3000);
    EXPECT_EQ(s.cards, 200);
    ASSERT_TRUE(benchgen::growDemo(file, s, &error)) << error;

    EXPECT_EQ(db::describe(db::brokenInvariants(file)), "");
    EXPECT_EQ(before("dining_table"), tables + s.tables);
    EXPECT_EQ(before("member_card"), cards + s.cards);
    EXPECT_GE(before("card_operation_log"), s.cards * s.cardLinesPerCard);
    EXPECT_EQ(before("checkout"), checkouts + s.checkouts);
    EXPECT_EQ(before("bill_history"), lines + s.checkouts * s.linesPerCheckout);
    EXPECT_EQ(countOf(file, "select count(*) from checkout where 结账方式 = '挂帐'"), onAccount + s.checkouts / 20);
    EXPECT_GE(before("goods"), s.goods);
    EXPECT_GE(before("reservation"), s.bookings);
    // Two years of bills, none today or yesterday (the demo's own days and the program's next numbers), each
    // numbered by its own day.
    EXPECT_EQ(countOf(file, "select count(*) from checkout where cast(substr(单号, 7) as integer) >= 50000 "
                            "and (substr(单号, 1, 6) <> substr(strftime('%Y%m%d', 结账时间), 3) "
                            "or date(结账时间) >= date('now', 'localtime', '-1 day'))"),
              0);
    EXPECT_GE(countOf(file, "select julianday(max(结账时间)) - julianday(min(结账时间)) from checkout"), 700);
    // Each check-out is what its lines add up to.
    EXPECT_EQ(countOf(file, "select count(*) from checkout c where 应收金额 <> (select sum(总金) from bill_history h "
                            "where h.单号 = c.单号) and cast(substr(单号, 7) as integer) >= 50000"),
              0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
