// The rules between records: they hold on the built-in rows and on the demo data, and each one catches the
// fault it is written against.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "database/database.h"
#include "database/invariants.h"
#include "db_fixture.h"

using dbtest::Conn;

namespace {

std::set<std::string> brokenNames(sqlite3* h) {
    std::set<std::string> names;
    for (const auto& b : db::brokenInvariants(h)) names.insert(b.name);
    return names;
}

struct RecordRules : ::testing::Test {
    Conn c{":memory:"};
    void make(bool demo) {
        std::string err;
        ASSERT_TRUE(db::applyScripts(c.h, true, demo, &err)) << err;
    }
};

TEST_F(RecordRules, TheFileHoldsNamedRulesWithTheirMeaning) {
    ASSERT_GE(db::invariants().size(), 15u);
    std::set<std::string> names;
    for (const auto& r : db::invariants()) {
        EXPECT_FALSE(r.name.empty());
        EXPECT_FALSE(r.description.empty()) << r.name;
        EXPECT_FALSE(r.said.empty()) << r.name << " is not said in the user's words";
        EXPECT_NE(r.sql.find("SELECT"), std::string::npos) << r.name;
        EXPECT_TRUE(names.insert(r.name).second) << "two rules named " << r.name;
    }
}

TEST_F(RecordRules, HoldOnTheBuiltInRowsAndTheDemoData) {
    for (bool demo : {false, true}) {
        Conn fresh(":memory:");
        std::string err;
        ASSERT_TRUE(db::applyScripts(fresh.h, true, demo, &err)) << err;
        EXPECT_EQ(db::describe(db::brokenInvariants(fresh.h)), "") << (demo ? "demo" : "seed");
    }
}

TEST_F(RecordRules, AQueryThatNoLongerMatchesTheSchemaIsReportedBroken) {
    make(false);
    ASSERT_EQ(c.exec("DROP TABLE reservation"), SQLITE_OK);
    auto broken = db::brokenInvariants(c.h);
    auto it = std::find_if(broken.begin(), broken.end(), [](const auto& b) { return b.name == "booking-on-a-table"; });
    ASSERT_NE(it, broken.end());
    EXPECT_NE(it->example.find("query fails"), std::string::npos);
    EXPECT_EQ(it->shown.rfind("无法检查（", 0), 0u) << it->shown;
    EXPECT_EQ(it->said, "预定都是现有餐台的预定。");
}

TEST_F(RecordRules, EachRuleCatchesItsFault) {
    // On the demo data: a statement that breaks one rule, and the rule that must then report it.
    struct Case {
        const char* rule;
        const char* sql;
    };
    const Case cases[] = {
        {"bill-line-on-a-table", "DELETE FROM dining_table WHERE 餐台编号 = 'A07'"},
        {"bill-line-has-its-bill", "DELETE FROM bill WHERE 主单餐台 = 'A07'"},
        {"bill-line-in-its-bill-group", "UPDATE bill_item SET 餐台类型 = 'B02' WHERE 餐台编号 = 'A03'"},
        {"bill-on-an-occupied-table", "UPDATE dining_table SET 餐台状态 = '可供' WHERE 餐台编号 = 'A07'"},
        {"occupied-table-has-a-bill", "UPDATE dining_table SET 餐台状态 = '占用' WHERE 餐台编号 = 'A01'"},
        {"bill-group-head-open", "UPDATE bill SET 餐台类型 = 'A01' WHERE 主单餐台 = 'A07'"},
        {"table-service-on-a-table", "UPDATE table_service SET 餐台编号 = 'Z99' WHERE 餐台编号 = 'A07'"},
        {"booking-on-a-table", "UPDATE reservation SET spbh = 'Z99'"},
        {"table-room-type-exists", "DELETE FROM room_type WHERE 餐厅类型 = '雅座'"},
        {"item-category-exists", "DELETE FROM item_category WHERE 消费项目类别编号 = '05'"},
        {"waiter-grade-exists", "UPDATE waiter_grade SET 服务员等级 = '资深' WHERE 服务员等级 = '高级'"},
        {"checkout-has-its-lines",
         "INSERT INTO checkout (单号, 应收金额, 实收金额, 结账方式) VALUES ('99010100001', 0, 0, '现金')"},
        {"card-records-of-a-card", "UPDATE card_operation_log SET 会员卡号 = '99999999' WHERE 会员卡号 = '10000003'"},
        {"card-codes-exist", "DELETE FROM card_level WHERE 编号 = '03'"},
        // (a database made before the list kept its built-in states: the trigger is missing)
        {"card-states-the-program-writes",
         "DROP TRIGGER card_state_built_in_kept; DELETE FROM card_state WHERE 卡状态 = '退卡'"},
        {"card-balance-equals-its-records", "UPDATE member_card SET 卡余额 = 卡余额 + 10000 WHERE 会员卡号 = '10000002'"},
        // A carried-forward line counts with its sign, as a deposit would.
        {"card-balance-equals-its-records",
         "INSERT INTO card_operation_log (会员卡号, 状态类型, 操作金额) VALUES ('10000002', '结转', -10000)"},
        {"card-points-equal-their-lines", "UPDATE member_card SET 卡积分 = 卡积分 + 10000 WHERE 会员卡号 = '10000002'"},
        {"purchase-line-has-its-purchase", "DELETE FROM member_consumption"},
        {"goods-codes-exist", "UPDATE goods_category SET 分类名称 = '酒类' WHERE 分类名称 = '酒水'"},
        {"stock-movement-of-goods", "DELETE FROM goods WHERE 商品编号 = 'G003'"},
        {"stock-equals-movements", "UPDATE goods SET 商品数量 = 商品数量 + 10000 WHERE 商品编号 = 'G005'"},
        {"rights-of-a-user",
         "INSERT INTO user_extra_right (u_id, right_no, abled) VALUES ('nobody', 1, '1')"},
        // admin hands 80.00 of his 84.00 over and keeps 4.00; it comes back to him; his next hand-over
        // records 80.00 (counted from the shift handed back, without the 4.00 he kept): it should be 84.00.
        {"shift-holds-the-operators-cash",
         "INSERT INTO shift (operator_id, successor_id, handover_time, cash_on_hand, deposit, handover_amount, cash_after) "
         "VALUES ('admin', 'wang', '2999-01-01 10:00:00', 840000, 0, 800000, 40000), "
         "('wang', 'admin', '2999-01-01 11:00:00', 800000, 0, 800000, 0), "
         "('admin', 'wang', '2999-01-01 12:00:00', 800000, 0, 800000, 0)"},
        // What a hand-over keeps is its cash less the amount handed over.
        {"shift-holds-the-operators-cash",
         "INSERT INTO shift (operator_id, successor_id, handover_time, cash_on_hand, deposit, handover_amount, cash_after) "
         "VALUES ('admin', 'wang', '2999-01-01 10:00:00', 840000, 0, 800000, 0)"},
    };
    std::set<std::string> covered;
    for (const Case& k : cases) {
        Conn d(":memory:");
        std::string err;
        ASSERT_TRUE(db::applyScripts(d.h, true, true, &err)) << err;
        ASSERT_EQ(d.exec(k.sql, &err), SQLITE_OK) << k.sql << ": " << err;
        EXPECT_EQ(brokenNames(d.h).count(k.rule), 1u) << k.rule << " misses: " << k.sql;
        covered.insert(k.rule);
    }
    // A new rule gets its case here.
    for (const auto& r : db::invariants()) EXPECT_EQ(covered.count(r.name), 1u) << "no case for " << r.name;
}

TEST_F(RecordRules, TheDatabaseRefusesALineOnATableWithoutABill) {
    make(true);
    std::string err;
    // A free table, and a line moved off an open bill onto one.
    EXPECT_EQ(c.exec("INSERT INTO bill_item (餐台编号, 主单餐台, 消费项目, 单价, 数量, 总金, 餐台类型) "
                     "VALUES ('A01', 'A01', '米饭', 20000, 1, 20000, 'A01')",
                     &err),
              SQLITE_CONSTRAINT);
    EXPECT_EQ(err, "该餐台没有开单不能增加消费.");
    EXPECT_EQ(c.exec("UPDATE bill_item SET 餐台编号 = 'A01' WHERE 餐台编号 = 'A07'", &err), SQLITE_CONSTRAINT);
    // A line for a table with its bill goes in.
    EXPECT_EQ(c.exec("INSERT INTO bill_item (餐台编号, 主单餐台, 消费项目, 单价, 数量, 总金, 餐台类型) "
                     "VALUES ('A07', 'A07', '米饭', 20000, 1, 20000, 'A07')",
                     &err),
              SQLITE_OK)
        << err;
    EXPECT_EQ(db::describe(db::brokenInvariants(c.h)), "");
}

// The states the card windows write stay in the state list: neither deleted nor renamed, whatever writes.
// The other states are the manager's.
TEST_F(RecordRules, TheDatabaseKeepsTheCardStatesTheProgramWrites) {
    make(false);
    for (const char* state : {"启用", "挂失", "禁用", "退卡"}) {
        SCOPED_TRACE(state);
        std::string err;
        EXPECT_EQ(c.exec(std::string("DELETE FROM card_state WHERE 卡状态 = '") + state + "'", &err), SQLITE_CONSTRAINT);
        EXPECT_EQ(err, "系统使用的卡状态不能删除或修改.");
        EXPECT_EQ(c.exec(std::string("UPDATE card_state SET 卡状态 = '冻结' WHERE 卡状态 = '") + state + "'", &err),
                  SQLITE_CONSTRAINT);
    }
    std::string err;
    EXPECT_EQ(c.exec("UPDATE card_state SET 卡状态 = '启用' WHERE 卡状态 = '启用'", &err), SQLITE_OK) << err;
    EXPECT_EQ(c.exec("UPDATE card_state SET 卡状态 = '冻结' WHERE 卡状态 = '停用'", &err), SQLITE_OK) << err;
    EXPECT_EQ(c.exec("DELETE FROM card_state WHERE 卡状态 = '冻结'", &err), SQLITE_OK) << err;
    EXPECT_EQ(db::describe(db::brokenInvariants(c.h)), "");
}

// A broken rule's row as the user reads it: amounts as money, points and stock as figures, other values as
// they are stored.
TEST_F(RecordRules, ABrokenRowIsShownWithItsFiguresAsTheUserReadsThem) {
    make(true);
    ASSERT_EQ(c.exec("UPDATE member_card SET 卡余额 = 卡余额 + 100000, 卡积分 = 卡积分 + 5000 WHERE 会员卡号 = '10000001'"),
              SQLITE_OK);
    ASSERT_EQ(c.exec("UPDATE goods SET 商品数量 = 商品数量 + 20000 WHERE 商品编号 = (SELECT min(商品编号) FROM goods)"),
              SQLITE_OK);
    std::map<std::string, db::BrokenInvariant> broken;
    for (auto& b : db::brokenInvariants(c.h)) broken[b.name] = b;
    ASSERT_EQ(broken.size(), 3u) << db::describe(db::brokenInvariants(c.h));
    EXPECT_EQ(broken["card-balance-equals-its-records"].shown, "会员卡号 10000001，卡余额 510.00，记录合计 500.00");
    EXPECT_EQ(broken["card-balance-equals-its-records"].said, "会员卡余额等于其充值减取款，加返点，减会员卡付款的合计。");
    EXPECT_EQ(broken["card-points-equal-their-lines"].shown, "会员卡号 10000001，卡积分 113.5，记录合计 113");
    EXPECT_NE(broken["stock-equals-movements"].shown.find("，出入库合计 "), std::string::npos);
    EXPECT_EQ(broken["stock-equals-movements"].shown.find("0000"), std::string::npos) << broken["stock-equals-movements"].shown;
    // The developer's text keeps the stored integers.
    EXPECT_NE(broken["card-balance-equals-its-records"].example.find("卡余额=5100000"), std::string::npos);
}

TEST_F(RecordRules, ADatabaseFileIsCheckedThroughAConnectionOfItsOwn) {
    auto dir = dbtest::scratchDir();
    const std::string file = (dir / "t.db").string();
    std::string err;
    ASSERT_TRUE(db::createDatabase(file, true, &err)) << err;
    EXPECT_EQ(db::describe(db::brokenInvariants(file)), "");
    {
        Conn w(file);
        ASSERT_EQ(w.exec("DELETE FROM dining_table WHERE 餐台编号 = 'C02'"), SQLITE_OK);
    }
    auto broken = db::brokenInvariants(file);
    ASSERT_EQ(broken.size(), 1u) << db::describe(broken);
    EXPECT_EQ(broken[0].name, "booking-on-a-table");
    EXPECT_EQ(broken[0].rows, 1);
    EXPECT_NE(broken[0].example.find("spbh=C02"), std::string::npos) << broken[0].example;
    auto missing = db::brokenInvariants((dir / "none.db").string());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].name, "database");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
