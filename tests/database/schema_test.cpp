// The schema, the built-in rows and the demo data, checked on a fresh database.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "database/database.h"
#include "db_fixture.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

using dbtest::Conn;

namespace {

// Fixture that gives a test a scratch directory holding one database file. A test opens a Conn on
// the file and calls make to fill it. The two tests that go through rt::sql::Transaction close
// that Conn first and then reconnect to the same file by name.
struct Db : ::testing::Test {
    std::filesystem::path dir = dbtest::scratchDir();
    // Built from dir, so it must stay declared below it: members are initialised in the order they
    // are declared.
    std::string file = (dir / "t.db").string();
    // Runs after the test body has ended, so the connections held there as locals are already gone
    // when the directory is removed. The error_code overload does not throw, so a directory that
    // cannot be removed does not fail the test.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A database made by the scripts alone (no admin password): schema, seed and demo as asked.
    void make(Conn& c, bool seed, bool demo) {
        // An ASSERT in a helper returns from the helper only. If opening the file or running a
        // script fails, the failure is recorded but the calling test goes on with its next line.
        ASSERT_NE(c.h, nullptr);
        std::string err;
        ASSERT_TRUE(db::applyScripts(c.h, seed, demo, &err)) << err;
    }
};

// Every record the program shares, with the columns the windows and statements name.
const std::map<std::string, std::vector<std::string>> kRecords = {
    {"room_type", {"餐厅类型编号", "餐厅类型"}},
    {"dining_table", {"餐台编号", "包厢类型", "餐台状态", "餐台名称", "初始费用", "容纳人数", "餐台性质"}},
    {"bill", {"主单餐台", "餐台类型", "包厢类型", "初始消费", "开台时间", "操作员"}},
    {"table_service", {"服务员", "餐台编号", "开始时间", "结束时间"}},
    {"bill_item", {"餐台编号", "项目类别", "消费项目", "项目编码", "单价", "数量", "总金", "消费开始时间", "操作员",
                   "服务员", "主单餐台", "餐台类型", "包厢类型"}},
    {"bill_history", {"单号", "餐台编号", "消费项目", "单价", "数量", "总金", "消费开始时间", "操作员", "结账时间",
                      "结账操作员", "结账方式", "主单餐台", "餐台类型", "包厢类型"}},
    {"checkout", {"单号", "应收金额", "实收金额", "宾客支付", "找零", "操作员", "结账时间", "备注", "结账方式",
                  "开台时间", "餐台编号", "挂帐单位"}},
    {"joint_payment", {"单号", "应收金额", "信用卡金额", "信用卡号", "储蓄卡金额", "储蓄卡号", "找零", "付款时间",
                       "操作员"}},
    {"member_payment", {"单号", "会员卡号", "折前金额", "折扣率", "付款时间", "折后金额", "操作员", "会员姓名"}},
    {"bill_no_sequence", {"day", "last_no"}},
    {"credit_unit", {"挂帐单位", "责任人"}},
    {"item_category", {"消费项目类别编号", "消费项目类别名称", "服务要求"}},
    {"consumption_item", {"xmbm", "xmlb", "xmmc", "xmjp", "单价", "库存管理"}},
    {"waiter_grade", {"等级编号", "服务员等级"}},
    {"waiter", {"员工编号", "姓名", "服务等级", "简音"}},
    {"attendant_status", {"ygbh", "xy_fwszt_fwszd", "xy_fwszt_dd"}},
    {"commission_rate", {"项目名称", "服务等级", "提成单价"}},
    {"service_commission", {"员工编号", "姓名", "项目编码", "项目名称", "提成单价", "数量", "提成时间", "提成金额"}},
    {"reservation", {"预定自编号", "spbh", "bkxm", "开始时间", "结束时间", "备注"}},
    {"password_rule", {"挂帐", "退单", "赠单", "签单", "免费"}},
    {"operation_password", {"挂帐密码", "退单密码", "赠单密码", "签单密码", "免费密码"}},
    {"cancel_limit_setting", {"退台时间"}},
    {"refresh_setting", {"刷新方式", "刷新秒数"}},
    {"charge_way_setting", {"开台方式"}},
    {"print_setting", {"title_1", "title_2", "title_3", "title_4", "结账单格式", "A4格式"}},
    {"cash_handover", {"kind", "operator_id", "account_id", "handover_time", "amount", "remark"}},
    {"shift", {"operator_id", "successor_id", "handover_time", "cash_on_hand", "deposit", "handover_amount",
               "cash_after"}},
    {"app_user", {"u_id", "u_name", "u_password", "mdbh", "qx", "u_yd", "on_duty"}},
    {"user_right", {"u_id", "menu_name", "item_name", "item_text", "abled"}},
    {"user_extra_right", {"u_id", "right_no", "abled"}},
    {"menu_item", {"path_text", "tag_text", "position_code"}},
    {"operation_log", {"操作员", "操作时间", "操作内容"}},
    {"member_card", {"会员卡号", "会员姓名", "卡类型", "卡状态", "推荐人", "卡余额", "卡积分", "累计消费金额",
                     "会员照片", "会员卡级别", "会员生日", "卡密码", "到期日期", "限期使用", "使用次数", "限次使用",
                     "发卡日期"}},
    {"card_type", {"卡类型", "折扣率"}},
    {"card_state", {"卡状态"}},
    {"card_level", {"编号", "会员卡级别", "折扣"}},
    {"card_setting", {"卡号位数"}},
    {"card_operation_log", {"会员卡号", "状态类型", "操作金额", "操作时间", "操作员"}},
    {"card_points_log", {"会员卡号", "来源", "积分", "单号", "操作时间", "操作员"}},
    {"points_setting", {"switch_1", "amount_1", "switch_2", "amount_2", "amount_3", "basis"}},
    {"reminder_setting", {"switch_1", "threshold_1", "switch_2", "threshold_2", "switch_3", "threshold_3",
                          "switch_4", "switch_5", "threshold_5", "remind_text"}},
    {"member_consumption", {"id", "bianhao", "name", "riqi", "io", "jine", "zk", "zk_jine", "bj", "b_1", "b_2", "b_3", "操作员",
                            "付款方式"}},
    {"member_consumption_line", {"id", "id_2", "bianhao", "name", "jia", "shu", "zk", "jine", "zk_jine", "io", "b_1",
                                 "b_2", "b_3", "操作员", "付款方式"}},
    {"redemption_goods", {"id", "bianhao", "name", "商品数量"}},
    {"goods_points", {"id", "兑换积分"}},
    {"points_redemption", {"id", "bianhao", "name", "shu", "jf", "riqi"}},
    {"goods", {"商品编号", "商品名称", "商品类别", "商品单位", "商品条码", "进货价格", "预售价", "商品数量", "折扣"}},
    {"goods_category", {"编号", "分类名称"}},
    {"goods_unit", {"产品单位编号", "产品单位名称"}},
    {"goods_discount", {"商品折扣编号", "商品折扣率"}},
    {"supplier", {"bm"}},
    {"stock_in", {"进货编号", "入库时间", "商品编号", "商品名称", "商品类别", "商品单位", "商品数量", "进货价格",
                  "进货金额"}},
    {"stock_out", {"出库编号", "出库时间", "出库类型", "商品编号", "商品名称", "商品类别", "商品单位", "商品数量",
                   "进货价格", "出库金额"}},
    {"customer_register", {"顾客姓名"}},
    {"accident_registration", {"车辆牌号", "事故编号"}},
};

// Works on the bare schema, with neither seed nor demo rows. The comparison runs one way: tables
// and columns that are not listed in kRecords pass, so a new column needs an entry there before
// this test protects it.
TEST_F(Db, EveryRecordExistsWithItsColumns) {
    Conn c(file);
    make(c, false, false);
    auto tables = c.tables();
    for (const auto& [table, cols] : kRecords) {
        // Ends the test, because a missing table has no columns to look through. A missing column
        // below is only an EXPECT, so one run reports all the columns that a table lacks.
        ASSERT_TRUE(tables.count(table)) << "missing record " << table;
        auto have = c.columns(table);
        for (const auto& col : cols) {
            bool found = std::any_of(have.begin(), have.end(), [&](auto& p) { return p.first == col; });
            EXPECT_TRUE(found) << table << " lacks column " << col;
        }
    }
}

// Decimal columns must carry a declared type the transaction layer converts (it contains "DECIMAL")
// without giving the column text affinity; date-times must be declared DATETIME.
TEST_F(Db, MoneyAndTimeColumnsHaveTheStoredTypes) {
    Conn c(file);
    make(c, false, false);
    // A selection of decimal columns from across the records. The CHECK on the value itself is
    // tested for all DECIMAL columns in DecimalColumnsRefuseUnscaledValues.
    const std::vector<std::pair<std::string, std::string>> money = {
        {"dining_table", "初始费用"}, {"bill", "初始消费"},     {"bill_item", "单价"},
        {"bill_item", "总金"},       {"bill_history", "总金"}, {"checkout", "应收金额"},
        {"checkout", "找零"},        {"joint_payment", "储蓄卡金额"}, {"member_payment", "折扣率"},
        {"consumption_item", "单价"}, {"member_card", "卡余额"}, {"member_card", "卡积分"},
        {"member_card", "累计消费金额"}, {"card_type", "折扣率"}, {"card_operation_log", "操作金额"},
        {"goods", "预售价"},          {"goods", "商品数量"},    {"goods", "折扣"},
        {"stock_in", "进货金额"},     {"stock_out", "出库金额"}, {"member_consumption_line", "jine"},
        {"points_redemption", "jf"}, {"goods_points", "兑换积分"}, {"cash_handover", "amount"},
        {"shift", "deposit"},        {"points_setting", "amount_3"}, {"reminder_setting", "threshold_3"},
        {"card_points_log", "积分"}};
    const std::vector<std::pair<std::string, std::string>> times = {
        {"bill", "开台时间"},      {"bill_item", "消费开始时间"}, {"bill_history", "结账时间"},
        {"checkout", "结账时间"},  {"reservation", "开始时间"},  {"card_operation_log", "操作时间"},
        {"operation_log", "操作时间"}, {"cash_handover", "handover_time"}, {"stock_in", "入库时间"},
        {"attendant_status", "xy_fwszt_dd"}, {"card_points_log", "操作时间"}};
    // Returns the declared type of a column as the schema spells it. For a column that does not
    // exist it gives "<missing>", which neither contains DECIMAL nor equals DATETIME, so a
    // misspelt or dropped column fails the checks below and shows up in the message.
    auto typeOf = [&](const std::string& t, const std::string& col) {
        for (auto& [n, ty] : c.columns(t))
            if (n == col) return ty;
        return std::string("<missing>");
    };
    for (auto& [t, col] : money) {
        // SQLite derives affinity from parts of the type name: CHAR, CLOB or TEXT gives text,
        // while a name such as DECIMAL(12,4) matches none of its patterns and falls through to
        // NUMERIC. With text affinity 80000 would be stored as '80000' and compared character by
        // character, so '90000' would rank above '100000'.
        std::string ty = typeOf(t, col);
        EXPECT_NE(ty.find("DECIMAL"), std::string::npos) << t << "." << col << " is " << ty;
        // NUMERIC affinity: an integer stays an integer.
        EXPECT_EQ(ty.find("CHAR"), std::string::npos) << t << "." << col;
    }
    // Compared for equality, not searched for as DECIMAL is.
    // DecimalAndDateColumnsHoldTheStoredForms picks its columns by this exact name, so a variant
    // spelling would also drop out of the check on the values.
    for (auto& [t, col] : times) EXPECT_EQ(typeOf(t, col), "DATETIME") << t << "." << col;
}

TEST_F(Db, SeedHoldsTheBuiltInRows) {
    Conn c(file);
    make(c, true, false);
    // Sorted by the category code, so the expected list fixes which name belongs to which place in
    // the code order as well as the names themselves.
    EXPECT_EQ(c.rows("SELECT 消费项目类别名称 FROM item_category ORDER BY 消费项目类别编号"),
              (std::vector<std::vector<std::string>>{{"服务类"}, {"商品类"}, {"基础类"}, {"套餐类"}, {"套票类"}}));
    EXPECT_EQ(c.value("SELECT 服务要求 FROM item_category WHERE 消费项目类别名称 = '服务类'"), "需要服务生");
    // The built-in item belongs to an existing category.
    EXPECT_EQ(c.count("SELECT count(*) FROM consumption_item i JOIN item_category k "
                      "ON k.消费项目类别编号 = i.xmlb WHERE i.xmmc = '洗浴用品'"),
              1);
    // The rates are stored as integers scaled by 10000: 10000 is a factor of 1.00, which leaves
    // the price as it is, and 9000 is 0.90. The rowid order stands for the order in which the seed
    // inserts the rows.
    EXPECT_EQ(c.rows("SELECT 卡类型, 折扣率 FROM card_type ORDER BY rowid"),
              (std::vector<std::vector<std::string>>{{"储值卡", "10000"}, {"折扣卡", "9000"}}));
    // The first four states are the ones the database refuses to delete or rename. The fifth, 停用,
    // has no such protection and may be changed.
    EXPECT_EQ(c.rows("SELECT 卡状态 FROM card_state ORDER BY rowid"),
              (std::vector<std::vector<std::string>>{{"启用"}, {"挂失"}, {"禁用"}, {"退卡"}, {"停用"}}));
    // Single-row settings: exactly one row each.
    for (const char* t : {"password_rule", "operation_password", "cancel_limit_setting", "refresh_setting",
                          "charge_way_setting", "print_setting", "points_setting", "reminder_setting",
                          "card_setting"})
        EXPECT_EQ(c.count(std::string("SELECT count(*) FROM ") + t), 1) << t;
    // No operation needs a password and none is set.
    EXPECT_EQ(c.count("SELECT count(*) FROM password_rule WHERE '需要' IN (挂帐, 退单, 赠单, 签单, 免费)"), 0);
    // coalesce returns the first of the five passwords that is not null, so the row is counted as
    // soon as one of them is set. Zero means that all five are null.
    EXPECT_EQ(c.count("SELECT count(*) FROM operation_password WHERE coalesce(挂帐密码, 退单密码, 赠单密码, "
                      "签单密码, 免费密码) IS NOT NULL"),
              0);
    // Reminder switches are written explicitly (a null switch counts as on in the lists, off elsewhere).
    EXPECT_EQ(c.count("SELECT count(*) FROM reminder_setting WHERE switch_1 IN ('t','f') AND switch_2 IN ('t','f') "
                      "AND switch_3 IN ('t','f') AND switch_4 IN ('t','f') AND switch_5 IN ('t','f')"),
              1);
    // A positive amount per point: the award divides by it.
    EXPECT_GT(c.count("SELECT amount_3 FROM points_setting"), 0);
    // The demo cards follow this length: DemoDataIsConsistent rejects a card number that is not
    // eight characters long.
    EXPECT_EQ(c.value("SELECT 卡号位数 FROM card_setting"), "8");
    EXPECT_EQ(c.rows("SELECT u_id, qx FROM app_user ORDER BY u_id"),
              (std::vector<std::vector<std::string>>{{"admin", "1"}, {"sys", "1"}}));
    // No clear-text password in the scripts: the admin's is written hashed by the creator.
    EXPECT_EQ(c.count("SELECT count(*) FROM app_user WHERE u_password IS NOT NULL"), 0);
}

// A pair of inserts that share one key value. The first must be accepted and the second refused;
// what names the key in the failure message.
struct DuplicateCase {
    const char* what;
    const char* first;
    const char* second;
};

// The cases share one database and their rows stay in it, so a new case needs values that neither
// the seed nor an earlier case uses. Where a table has both a code and a name, the pair differs in
// the one that is not being tested: the room type names use codes 10 and 11 for the same 茶室, so
// the refusal can only come from the name.
TEST_F(Db, UniqueKeysRefuseDuplicates) {
    Conn c(file);
    make(c, true, false);
    const DuplicateCase cases[] = {
        {"room type code", "INSERT INTO room_type VALUES ('09', '宴会厅')", "INSERT INTO room_type VALUES ('09', '大堂')"},
        {"room type name", "INSERT INTO room_type VALUES ('10', '茶室')", "INSERT INTO room_type VALUES ('11', '茶室')"},
        {"table number", "INSERT INTO dining_table (餐台编号) VALUES ('X1')",
         "INSERT INTO dining_table (餐台编号) VALUES ('X1')"},
        {"category name", "INSERT INTO item_category VALUES ('06', '酒水类', NULL)",
         "INSERT INTO item_category VALUES ('07', '酒水类', NULL)"},
        {"item code", "INSERT INTO consumption_item (xmbm, xmmc) VALUES ('9001', '茶')",
         "INSERT INTO consumption_item (xmbm, xmmc) VALUES ('9001', '咖啡')"},
        {"item name", "INSERT INTO consumption_item (xmbm, xmmc) VALUES ('9002', '果盘')",
         "INSERT INTO consumption_item (xmbm, xmmc) VALUES ('9003', '果盘')"},
        {"waiter name", "INSERT INTO waiter (员工编号, 姓名) VALUES ('101', '张伟')",
         "INSERT INTO waiter (员工编号, 姓名) VALUES ('102', '张伟')"},
        {"waiter number", "INSERT INTO waiter (员工编号, 姓名) VALUES ('103', '甲')",
         "INSERT INTO waiter (员工编号, 姓名) VALUES ('103', '乙')"},
        {"grade name", "INSERT INTO waiter_grade VALUES ('09', '特级')", "INSERT INTO waiter_grade VALUES ('10', '特级')"},
        {"open bill per table", "INSERT INTO bill (主单餐台, 餐台类型) VALUES ('A1', 'A1')",
         "INSERT INTO bill (主单餐台, 餐台类型) VALUES ('A1', 'A1')"},
        {"check-out number", "INSERT INTO checkout (单号) VALUES ('26121600001')",
         "INSERT INTO checkout (单号) VALUES ('26121600001')"},
        {"joint payment number", "INSERT INTO joint_payment (单号) VALUES ('26121600002')",
         "INSERT INTO joint_payment (单号) VALUES ('26121600002')"},
        {"credit unit", "INSERT INTO credit_unit VALUES ('甲公司', '甲')", "INSERT INTO credit_unit VALUES ('甲公司', '乙')"},
        {"user id", "INSERT INTO app_user (u_id) VALUES ('clerk')", "INSERT INTO app_user (u_id) VALUES ('clerk')"},
        {"card number", "INSERT INTO member_card (会员卡号) VALUES ('20000001')",
         "INSERT INTO member_card (会员卡号) VALUES ('20000001')"},
        {"card type", "INSERT INTO card_type (卡类型) VALUES ('次卡')", "INSERT INTO card_type (卡类型) VALUES ('次卡')"},
        {"card state", "INSERT INTO card_state VALUES ('冻结')", "INSERT INTO card_state VALUES ('冻结')"},
        {"card level name", "INSERT INTO card_level (编号, 会员卡级别) VALUES ('11', '钻石')",
         "INSERT INTO card_level (编号, 会员卡级别) VALUES ('12', '钻石')"},
        {"goods name", "INSERT INTO goods (商品编号, 商品名称) VALUES ('G1', '啤酒')",
         "INSERT INTO goods (商品编号, 商品名称) VALUES ('G2', '啤酒')"},
        {"goods number", "INSERT INTO goods (商品编号, 商品名称) VALUES ('G3', '白酒')",
         "INSERT INTO goods (商品编号, 商品名称) VALUES ('G3', '黄酒')"},
        {"goods unit name", "INSERT INTO goods_unit VALUES ('21', '盒')", "INSERT INTO goods_unit VALUES ('22', '盒')"},
        {"goods category name", "INSERT INTO goods_category VALUES ('21', '零食')",
         "INSERT INTO goods_category VALUES ('22', '零食')"},
        {"redemption goods name", "INSERT INTO redemption_goods (id, bianhao, name) VALUES ('1', 'D1', '杯')",
         "INSERT INTO redemption_goods (id, bianhao, name) VALUES ('2', 'D2', '杯')"},
        {"goods-in number", "INSERT INTO stock_in (进货编号, 商品编号) VALUES ('261216001', 'G1')",
         "INSERT INTO stock_in (进货编号, 商品编号) VALUES ('261216001', 'G2')"},
    };
    for (const auto& k : cases) {
        std::string err;
        // The first insert is also the control. SQLITE_CONSTRAINT covers NOT NULL and CHECK
        // failures too, so a row of the same shape has to be accepted before a refusal of the
        // second can be put down to the duplicate.
        ASSERT_EQ(c.exec(k.first, &err), SQLITE_OK) << k.what << ": " << err;
        EXPECT_EQ(c.exec(k.second, &err), SQLITE_CONSTRAINT) << k.what << " accepted a duplicate";
    }
}

// Each refused statement leaves one required value out or passes it as NULL. A plate number
// without an accident number is accepted, even twice in one statement.
TEST_F(Db, RequiredValuesAreRefusedWhenMissing) {
    Conn c(file);
    make(c, true, false);
    // A key alone does not refuse these. SQLite admits NULL in a primary key unless it is an
    // INTEGER PRIMARY KEY, a WITHOUT ROWID table or declared NOT NULL, and a unique index treats
    // two NULLs as different. The columns therefore need a NOT NULL or CHECK of their own.
    for (const char* sql : {"INSERT INTO room_type (餐厅类型编号) VALUES ('31')",
                            "INSERT INTO waiter (员工编号) VALUES ('301')",
                            "INSERT INTO card_type (卡类型) VALUES (NULL)",
                            "INSERT INTO accident_registration (事故编号) VALUES ('S1')",
                            "INSERT INTO checkout (单号) VALUES (NULL)"})
        EXPECT_EQ(c.exec(sql), SQLITE_CONSTRAINT) << sql;
    // Several accidents without a number are allowed; the form checks non-blank numbers itself.
    EXPECT_EQ(c.exec("INSERT INTO accident_registration (车辆牌号) VALUES ('鲁B1'), ('鲁B2')"), SQLITE_OK);
}

// The test writes the goods row only; the database adds the matching goods_points row on insert
// and removes it on delete. Code that sets the points can therefore use UPDATE and need not insert
// first.
TEST_F(Db, RedemptionGoodsCarryTheirPointsRow) {
    Conn c(file);
    make(c, true, false);
    ASSERT_EQ(c.exec("INSERT INTO redemption_goods (id, bianhao, name) VALUES ('26121600000001', 'D9', '毛巾')"),
              SQLITE_OK);
    // coalesce is evaluated for a row that exists, so the word 'null' shows that the points row
    // was created and that its points are still unset, which is different from zero points.
    EXPECT_EQ(c.value("SELECT coalesce(兑换积分, 'null') FROM goods_points WHERE id = '26121600000001'"), "null");
    ASSERT_EQ(c.exec("UPDATE goods_points SET 兑换积分 = 500000 WHERE id = '26121600000001'"), SQLITE_OK);
    // Deleted after the points were given a value, so the row has to go in that case too and not
    // only while it is empty. The count that follows takes in the whole table, which works because
    // the seed brings no redemption goods.
    ASSERT_EQ(c.exec("DELETE FROM redemption_goods WHERE id = '26121600000001'"), SQLITE_OK);
    EXPECT_EQ(c.count("SELECT count(*) FROM goods_points"), 0);
}

// A bill number is the six-digit day followed by a counter: 26121600010 is day 261216, number 10.
// No statement here writes to bill_no_sequence; its rows follow from the numbers in the three
// payment tables.
TEST_F(Db, BillSequenceIsTheHighestNumberOfTheDayOverAllPayments) {
    Conn c(file);
    make(c, true, false);
    // A day without payments has no row at all, rather than a row with 0, so a reader has to
    // handle the empty result when it takes the first number of a day.
    EXPECT_TRUE(c.rows("SELECT last_no FROM bill_no_sequence WHERE day = '261216'").empty());
    ASSERT_EQ(c.exec("INSERT INTO checkout (单号) VALUES ('26121600001'), ('26121600009'), ('26121500042');"
                     "INSERT INTO joint_payment (单号) VALUES ('26121600010');"
                     "INSERT INTO member_payment (单号) VALUES ('26121600003');"),
              SQLITE_OK);
    // The day's numbers are 1 and 9 in checkout, 10 in joint_payment and 3 in member_payment, so
    // the highest comes from a table other than checkout. The 42 belongs to the day before and
    // must not leak into this one.
    EXPECT_EQ(c.value("SELECT last_no FROM bill_no_sequence WHERE day = '261216'"), "10");
    EXPECT_EQ(c.value("SELECT last_no FROM bill_no_sequence WHERE day = '261215'"), "42");
    // The sequence goes on past five digits (a wide counter, compared as a number).
    ASSERT_EQ(c.exec("INSERT INTO checkout (单号) VALUES ('261216100000')"), SQLITE_OK);
    // Compared as text, '100000' would sort below '99999' and even below '00010', and the sequence
    // would stay at 10. The counter is everything after the sixth character, not a fixed five
    // digits.
    EXPECT_EQ(c.value("SELECT last_no FROM bill_no_sequence WHERE day = '261216'"), "100000");
}

// Checks the demo rows against each other with counting queries. Most of them count offending rows
// and expect 0, so an empty table would pass them; the counts with a fixed or minimum number show
// that there is data to check.
TEST_F(Db, DemoDataIsConsistent) {
    Conn c(file);
    make(c, true, true);
    EXPECT_EQ(c.count("SELECT count(*) FROM dining_table"), 30);
    // The four states add up to the 30 tables: 1 + 3 + 25 + 1. ORDER BY 1 compares the UTF-8 bytes
    // and not the pinyin, which puts 停用 first and 预定 last; a new state has to be placed in the
    // list by that order.
    EXPECT_EQ(c.rows("SELECT 餐台状态, count(*) FROM dining_table GROUP BY 1 ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"停用", "1"}, {"占用", "3"}, {"可供", "25"}, {"预定", "1"}}));
    // Every table's room type exists; every occupied table has exactly one open bill and lines of its own.
    EXPECT_EQ(c.count("SELECT count(*) FROM dining_table WHERE 包厢类型 NOT IN (SELECT 餐厅类型 FROM room_type)"), 0);
    // Testing for <> 1 catches an occupied table with no bill as well as one with two. The next
    // query covers the other direction, a bill whose main table is not occupied.
    EXPECT_EQ(c.count("SELECT count(*) FROM dining_table t WHERE 餐台状态 = '占用' AND "
                      "(SELECT count(*) FROM bill b WHERE b.主单餐台 = t.餐台编号) <> 1"),
              0);
    EXPECT_EQ(c.count("SELECT count(*) FROM bill b JOIN dining_table t ON t.餐台编号 = b.主单餐台 "
                      "WHERE t.餐台状态 <> '占用'"),
              0);
    // A line belongs to a bill only if both the main table and the group in 餐台类型 agree. A line
    // with the right main table but another group is counted as an orphan.
    EXPECT_EQ(c.count("SELECT count(*) FROM bill_item i WHERE NOT EXISTS "
                      "(SELECT 1 FROM bill b WHERE b.主单餐台 = i.主单餐台 AND b.餐台类型 = i.餐台类型)"),
              0);
    // Line totals are unit price times quantity; the room fee line charges the table's fee.
    EXPECT_EQ(c.count("SELECT count(*) FROM bill_item WHERE 总金 <> 单价 * 数量"), 0);
    EXPECT_EQ(c.count("SELECT count(*) FROM bill_item i JOIN dining_table t ON t.餐台编号 = i.餐台编号 "
                      "WHERE i.消费项目 = '包厢费' AND i.单价 <> t.初始费用"),
              0);
    // The reserved table has a booking; bookings name existing tables.
    EXPECT_EQ(c.count("SELECT count(*) FROM reservation r JOIN dining_table t ON t.餐台编号 = r.spbh "
                      "WHERE t.餐台状态 = '预定'"),
              1);
    // Items in every category, each with its pinyin initials, in existing categories.
    EXPECT_EQ(c.count("SELECT count(*) FROM item_category k WHERE NOT EXISTS "
                      "(SELECT 1 FROM consumption_item i WHERE i.xmlb = k.消费项目类别编号)"),
              0);
    // The null test stands on its own because NULL <> upper(NULL) is itself NULL and would not
    // count the row. SQLite's built-in upper changes ASCII letters only, which is enough for
    // pinyin initials.
    EXPECT_EQ(c.count("SELECT count(*) FROM consumption_item WHERE xmjp IS NULL OR xmjp = '' OR xmjp <> upper(xmjp)"),
              0);
    EXPECT_EQ(c.count("SELECT count(*) FROM consumption_item WHERE xmlb NOT IN "
                      "(SELECT 消费项目类别编号 FROM item_category)"),
              0);
    // Stock-controlled items are goods with stock.
    EXPECT_EQ(c.count("SELECT count(*) FROM consumption_item i WHERE 库存管理 = '是' AND NOT EXISTS "
                      "(SELECT 1 FROM goods g WHERE g.商品名称 = i.xmmc AND g.商品数量 > 0)"),
              0);
    // Waiters with grades that exist and a service state each.
    EXPECT_GE(c.count("SELECT count(*) FROM waiter"), 5);
    // A waiter refers to the grade by its name, not by its code, so renaming a grade has to reach
    // the waiter rows as well.
    EXPECT_EQ(c.count("SELECT count(*) FROM waiter WHERE 服务等级 NOT IN (SELECT 服务员等级 FROM waiter_grade)"), 0);
    EXPECT_EQ(c.count("SELECT count(*) FROM waiter WHERE 员工编号 NOT IN (SELECT ygbh FROM attendant_status)"), 0);
    // Members: both card kinds, valid types, states and levels, eight-digit numbers.
    EXPECT_EQ(c.count("SELECT count(DISTINCT 卡类型) FROM member_card"), 2);
    // The card stores its type and state as names but its level as the code 编号, so the third
    // subquery selects a different kind of column from the first two.
    EXPECT_EQ(c.count("SELECT count(*) FROM member_card WHERE 卡类型 NOT IN (SELECT 卡类型 FROM card_type) "
                      "OR 卡状态 NOT IN (SELECT 卡状态 FROM card_state) "
                      "OR 会员卡级别 NOT IN (SELECT 编号 FROM card_level) OR length(会员卡号) <> 8"),
              0);
    EXPECT_GE(c.count("SELECT count(*) FROM goods"), 5);
    EXPECT_GE(c.count("SELECT count(*) FROM supplier"), 1);
    EXPECT_GE(c.count("SELECT count(*) FROM goods_unit"), 1);
    EXPECT_GE(c.count("SELECT count(*) FROM goods_category"), 1);
    EXPECT_GE(c.count("SELECT count(*) FROM credit_unit"), 1);
    // Goods carry the names of their category and unit, not the codes. Renaming either one in its
    // list without updating goods breaks this.
    EXPECT_EQ(c.count("SELECT count(*) FROM goods WHERE 商品类别 NOT IN (SELECT 分类名称 FROM goods_category) "
                      "OR 商品单位 NOT IN (SELECT 产品单位名称 FROM goods_unit)"),
              0);
    // Goods sales: line amounts are price x quantity x discount; a member purchase's amount due is its
    // goods total under the card level's percentage.
    EXPECT_EQ(c.count("SELECT count(*) FROM member_consumption_line WHERE b_2 IS NULL AND jine <> jia * shu / 10000 * zk / 1000000"), 0);
    // Price and quantity are both scaled by 10000, so dividing their product by 10000 restores a
    // single scale: 8.00 x 2 is 80000 * 20000 / 10000 = 160000. A walk-in line (散客) holds its
    // discount as a factor: 160000 * 9000 / 10000 = 144000, or 14.40. The member lines above hold
    // a percentage, 90 stored as 900000, so they divide by 1000000 to reach the same amount.
    EXPECT_EQ(c.count("SELECT count(*) FROM member_consumption_line WHERE b_2 = '散客' AND jine <> jia * shu / 10000 * zk / 10000"), 0);
    // Three conditions on each purchase: its percentage is that of the card's level, the amount
    // due plus the amount taken off equals the goods total, and the amount due is the total times
    // the percentage. With a total of 200.00 at 90 percent, 2000000 * 900000 / 1000000 gives
    // 1800000 due, leaving 200000 taken off. In this table bianhao is the card number.
    EXPECT_EQ(c.count("SELECT count(*) FROM member_consumption h JOIN member_card m ON m.会员卡号 = h.bianhao "
                      "JOIN card_level l ON l.编号 = m.会员卡级别 WHERE h.zk <> l.折扣 OR h.jine + h.zk_jine <> "
                      "(SELECT sum(jine) FROM member_consumption_line WHERE id_2 = h.id) "
                      "OR h.jine <> (SELECT sum(jine) FROM member_consumption_line WHERE id_2 = h.id) * h.zk / 1000000"),
              0);
    // In the lines bianhao is the goods number, unlike in the purchase they belong to.
    EXPECT_EQ(c.count("SELECT count(*) FROM member_consumption_line WHERE bianhao NOT IN (SELECT 商品编号 FROM goods)"), 0);
    // Every redemption goods item has its points.
    EXPECT_EQ(c.count("SELECT count(*) FROM redemption_goods r JOIN goods_points p ON p.id = r.id "
                      "WHERE p.兑换积分 > 0"),
              c.count("SELECT count(*) FROM redemption_goods"));
}

// Scaled integers only: a decimal written as 12.5 or '12.50' in the scripts would be read back wrong.
TEST_F(Db, DecimalAndDateColumnsHoldTheStoredForms) {
    Conn c(file);
    make(c, true, true);
    // regex_match has to cover the whole text, so a missing seconds part, a one-digit hour or
    // trailing characters fail. The fixed width matters because the values are text: only then
    // does comparing or sorting them follow the order of time.
    std::regex dateTime(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    std::regex date(R"(\d{4}-\d{2}-\d{2})");
    for (const auto& table : c.tables()) {
        // bill_no_sequence holds numbers derived from the payments and is left out, as are the
        // tables whose names start with sqlite_, a prefix that SQLite reserves for its own.
        if (table == "bill_no_sequence" || table.rfind("sqlite_", 0) == 0) continue;
        for (const auto& [col, type] : c.columns(table)) {
            std::string q = "\"" + col + "\"";
            if (type.find("DECIMAL") != std::string::npos) {
                // Checks how each value is actually stored, since SQLite's declared types do not
                // bind the values. 12.5 is stored as a real, and so is '12.50' once NUMERIC
                // affinity has converted it. Nulls are left out because a decimal may be unset.
                EXPECT_EQ(c.count("SELECT count(*) FROM \"" + table + "\" WHERE " + q + " IS NOT NULL AND typeof(" + q +
                                  ") <> 'integer'"),
                          0)
                    << table << "." << col;
            } else if (type == "DATETIME" || type == "DATE") {
                for (auto& r : c.rows("SELECT " + q + " FROM \"" + table + "\" WHERE " + q + " IS NOT NULL"))
                    EXPECT_TRUE(std::regex_match(r[0], type == "DATE" ? date : dateTime))
                        << table << "." << col << " = " << r[0];
            }
        }
    }
}

// The transaction layer reads the scaled integers back as the amounts the demo means.
TEST_F(Db, DemoAmountsReadBackThroughTheTransaction) {
    {
        // The inner block ends the life of this Conn before the Transaction opens the same file.
        Conn c(file);
        make(c, true, true);
    }
    rt::sql::Transaction tx;
    tx.DBMS = "ODBC";
    tx.DBParm = "ConnectString='DSN=mealdesk;DatabaseFile=" + file + "'";
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    rt::Value price, stock, rate, due;
    // The results go into the listed values in the order of the selected columns, and the
    // condition is bound to the placeholder.
    ASSERT_EQ(tx.selectInto("SELECT 预售价, 商品数量 FROM goods WHERE 商品名称 = ?", {&price, &stock}, {"青岛啤酒"}), 0)
        << tx.SQLErrText;
    // Stored as 80000 and read back as 8.00. Quantities in goods use the same scale, so a stock of
    // 120 is stored as 1200000.
    EXPECT_EQ(price.toDecimal(), rt::Decimal::fromScaled(800, 2));
    EXPECT_EQ(stock.toDecimal(), rt::Decimal(120));
    ASSERT_EQ(tx.selectInto("SELECT 折扣率 FROM card_type WHERE 卡类型 = ?", {&rate}, {"折扣卡"}), 0);
    EXPECT_EQ(rate.toDecimal(), rt::Decimal::fromScaled(90, 2));
    // A sum has no declared column type in SQLite, so there is no DECIMAL for the transaction
    // layer to recognise; the query passes it through money() for that. The condition is on the
    // group in 餐台类型, so the 404 covers all the lines of the group B02 and not those of one table.
    ASSERT_EQ(tx.selectInto("SELECT money(sum(总金)) FROM bill_item WHERE 餐台类型 = ?", {&due}, {"B02"}), 0)
        << tx.SQLErrText;
    EXPECT_EQ(due.toDecimal(), rt::Decimal(404));
    tx.disconnect();
}

// Money bound the wrong way (a double, a decimal text) is refused instead of being stored unscaled.
TEST_F(Db, DecimalColumnsRefuseUnscaledValues) {
    {
        Conn c(file);
        make(c, true, false);
        // Every decimal column of every record carries the guard.
        for (const auto& table : c.tables()) {
            if (table == "bill_no_sequence" || table.rfind("sqlite_", 0) == 0) continue;
            for (const auto& [col, type] : c.columns(table)) {
                if (type.find("DECIMAL") == std::string::npos) continue;
                // sqlite_master keeps the CREATE statement as it was written, CHECK constraints
                // included. The search is for the literal text typeof("column"), so a guard that
                // leaves out the double quotes is reported as absent.
                std::string sql = c.value("SELECT sql FROM sqlite_master WHERE name = '" + table + "'");
                EXPECT_NE(sql.find("typeof(\"" + col + "\")"), std::string::npos) << table << "." << col;
            }
        }
    }
    rt::sql::Transaction tx;
    tx.DBMS = "ODBC";
    tx.DBParm = "ConnectString='DSN=mealdesk;DatabaseFile=" + file + "'";
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    // Holds the writes that follow together so that the rollback at the end discards them.
    rt::sql::UnitOfWork unit(tx);
    const std::string insert = "INSERT INTO member_card (会员卡号, 卡余额) VALUES (?, ?)";
    // The double reaches the column as the real 12.5, which the typeof guard refuses. A constraint
    // failure undoes only its own statement in SQLite, so the later inserts can still succeed in
    // the same unit.
    EXPECT_EQ(tx.execute(insert, {"30000001", rt::Value(12.5)}), -1);
    EXPECT_EQ(tx.execute(insert, {"30000002", rt::Value("12.50")}), -1);
    // A Decimal is bound as its scaled integer, 12.50 as 125000, which the guard accepts.
    EXPECT_EQ(tx.execute(insert, {"30000003", rt::Value(rt::Decimal::fromScaled(1250, 2))}), 0) << tx.SQLErrText;
    // A null passes the guard as well: an unset balance is allowed, an unscaled one is not.
    EXPECT_EQ(tx.execute(insert, {"30000004", rt::Value::null(rt::Kind::Decimal)}), 0) << tx.SQLErrText;
    // Exact arithmetic in SQL keeps the guard satisfied.
    EXPECT_EQ(tx.execute("UPDATE member_card SET 卡余额 = 卡余额 - ? WHERE 会员卡号 = ? AND 卡余额 >= ?",
                         {rt::Value(rt::Decimal::fromScaled(250, 2)), "30000003", rt::Value(rt::Decimal::fromScaled(250, 2))}),
              0)
        << tx.SQLErrText;
    rt::Value balance;
    ASSERT_EQ(tx.selectInto("SELECT 卡余额 FROM member_card WHERE 会员卡号 = ?", {&balance}, {"30000003"}), 0);
    // 12.50 less 2.50 is 125000 - 25000 = 100000, which reads back as 10. The value is checked
    // because an UPDATE that matches no row is not an error in SQL: had the balance condition
    // failed, the return code alone would not show it.
    EXPECT_EQ(balance.toDecimal(), rt::Decimal(10));
    unit.rollback();
    tx.disconnect();
}

}  // namespace
