// Data clearing: the ticked kinds within the period (the end a whole day), three kinds whatever the period,
// one unit for the run (a kind without rows is no failure; a failing statement undoes every kind), and
// dates that are not dates refused before anything is asked.
#include "sm_fixture.h"

#include <sqlite3.h>

#include "database/invariants.h"
#include "runtime/sql/unit_of_work.h"
#include "sysmanager/cash_records.h"

#include "tableservice/w_data_clear.h"

namespace smtest {
namespace {

using tableservice::w_data_clear;

class DataClearTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        exec("insert into operation_log (操作员, 操作时间, 操作内容) values ('a', '2026-03-01 08:00:00', 'x'), "
             "('a', '2026-03-31 23:59:59', 'y'), ('a', '2026-04-01 00:00:00', 'z')");
        exec("insert into checkout (单号, 结账时间) values ('1', '2026-03-10 12:00:00'), ('2', '2026-05-01 12:00:00')");
        exec("insert into bill_history (单号, 餐台编号, 结账时间) values ('1', 'A', '2026-03-10 12:00:00')");
        exec("insert into customer_register (顾客姓名, 登记时间) values ('甲', '2020-01-01 00:00:00')");
    }
    w_data_clear& window(const char* from, const char* to) {
        auto& w = open<w_data_clear>("w_data_clear");
        rt::user::type(*w.em_1, from);
        rt::user::type(*w.em_2, to);
        return w;
    }
};

TEST_F(DataClearTest, TickedKindsAreClearedForTheWholePeriodInOneUnit) {
    auto& w = window("2026-03-01", "2026-03-31");
    EXPECT_EQ(w.cbx[14]->name(), "cbx_15");
    rt::user::click(*w.cbx[1]);   // check-outs and their lines
    rt::user::click(*w.cbx[2]);   // customer register, whatever the period
    rt::user::click(*w.cbx[6]);   // bookings: none in the period, no failure
    rt::user::click(*w.cbx[7]);   // operation log
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(driver.messages()[messageCount() - 2].text, "您是否真的要将2026-03-01至2026-03-31的资料删除?");
    EXPECT_EQ(lastText(), "数据删除成功!");
    EXPECT_EQ(rows("select 操作内容 from operation_log"), (std::vector<std::string>{"z"}));
    EXPECT_EQ(rows("select 单号 from checkout"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(count("select count(*) from bill_history"), 0);
    EXPECT_EQ(count("select count(*) from customer_register"), 0);
    // the same run again finds nothing to delete and still succeeds
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "数据删除成功!");
}

TEST_F(DataClearTest, AFailingStatementUndoesEveryKind) {
    auto& w = window("2026-01-01", "2026-12-31");
    rt::user::click(*w.cbx[1]);
    rt::user::click(*w.cbx[7]);
    tx->failNthStatement(4, 10);  // the operation log's delete, after the check-outs' cash read and deletes
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastMessage()->title, "错误信息");
    EXPECT_EQ(lastText(), "删除不成功!");
    EXPECT_EQ(count("select count(*) from checkout"), 2);
    EXPECT_EQ(count("select count(*) from bill_history"), 1);
    EXPECT_EQ(count("select count(*) from operation_log"), 3);
    EXPECT_FALSE(tx->inUnitOfWork());
}

TEST_F(DataClearTest, DatesThatAreNotDatesAreRefusedBeforeTheQuestion) {
    for (const char* bad : {"2026-13-01", "", "2026-03-01' or '1'='1", "abc"}) {
        auto& w = window("2026-03-01", bad);
        rt::user::click(*w.cbx[7]);
        driver.answer("ok");
        rt::user::click(*w.cb_1);
        EXPECT_EQ(lastMessage()->title, "警告");
        EXPECT_EQ(lastText(), "日期格式不对！");
        EXPECT_EQ(count("select count(*) from operation_log"), 3);
        rt::close(w);
    }
}

// A card and a goods item whose records add up (a top-up of 100.00 less a bill of 30.00; 10 in, 3 out, 2
// sold to a member), March's records cleared: the balance and the stock stay what the carried-forward lines
// of March 31 say. Another program opening the database at any statement of the clearing finds it whole
// (the clearing is one unit: the records as before it), and afterwards the rules hold.
TEST_F(DataClearTest, ClearedRecordsAreCarriedForwardAndOthersSeeTheDatabaseWhole) {
    exec("delete from checkout");  // the fixture's check-outs have no lines: a record rule of their own
    exec("delete from bill_history");
    exec("insert into member_card (会员卡号, 会员姓名, 卡余额, 卡积分) values ('10000001', '甲', 580000, 0)");
    exec("insert into card_operation_log (会员卡号, 状态类型, 操作金额, 操作时间) values "
         "('10000001', '充值', 1000000, '2026-03-05 09:00:00'), ('10000001', '启用', null, '2026-03-05 09:00:00'), "
         "('10000001', '充值', 100000, '2026-04-02 09:00:00')");
    exec("insert into member_payment (单号, 会员卡号, 折后金额, 付款时间) values ('2603060001', '10000001', 300000, "
         "'2026-03-06 20:00:00')");
    exec("insert into member_consumption (id, bianhao, riqi, jine, 付款方式) values ('M1', '10000001', "
         "'2026-03-08 10:00:00', 220000, '会员卡')");
    exec("insert into member_consumption_line (id, id_2, bianhao, shu, jine, b_3) values ('M1-1', 'M1', 'G1', 20000, "
         "220000, '2026-03-08 10:00:00')");
    exec("insert into goods (商品编号, 商品名称, 商品数量) values ('G1', '啤酒', 60000), ('G22', '茶', 0)");
    exec("insert into stock_in (进货编号, 入库时间, 商品编号, 商品数量, 进货金额) values "
         "('260305001', '2026-03-05 08:00:00', 'G1', 100000, 50000), ('260402001', '2026-04-02 08:00:00', 'G1', 10000, 5000)");
    exec("insert into stock_out (出库编号, 出库时间, 出库类型, 商品编号, 商品数量, 出库金额) values "
         "('26030710000000', '2026-03-07 10:00:00', '损耗', 'G1', 30000, 15000)");
    ASSERT_EQ(db::describe(db::brokenInvariants(database())), "") << "the fixture's records add up";

    auto& w = window("2026-03-01", "2026-03-31");
    for (int box : {6, 12, 13, 14, 15}) rt::user::click(*w.cbx[static_cast<std::size_t>(box - 1)]);
    struct Other {
        std::string file;
        int opened = 0;
        std::vector<std::string> faults;
    } other{database()};
    // At the start of every statement the clearing runs: a second program connects as the program does.
    sqlite3_trace_v2(
        tx->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void*, void*) {
            auto& o = *static_cast<Other*>(ctx);
            rt::sql::Transaction second;
            second.Database = o.file;
            if (second.connect() != 0) {
                o.faults.push_back("connect: " + second.SQLErrText);
                return 0;
            }
            ++o.opened;
            const std::string broken = db::describe(db::brokenInvariants(second.handle()));
            if (!broken.empty()) o.faults.push_back(broken);
            second.disconnect();
            return 0;
        },
        &other);
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    sqlite3_trace_v2(tx->handle(), 0, nullptr, nullptr);
    EXPECT_EQ(lastText(), "数据删除成功!");
    EXPECT_GT(other.opened, 10);
    EXPECT_TRUE(other.faults.empty()) << other.faults.front();
    EXPECT_EQ(db::describe(db::brokenInvariants(database())), "");

    EXPECT_EQ(rows("select 状态类型 || ' ' || money(操作金额) || ' ' || 操作时间 from card_operation_log order by id"),
              (std::vector<std::string>{"充值 10 2026-04-02 09:00:00", "结转 48 2026-03-31 23:59:59"}));
    EXPECT_EQ(rows("select 进货编号 || ' ' || money(商品数量) || ' ' || money(进货金额) || ' ' || 入库时间 from stock_in "
                   "order by 入库时间"),
              (std::vector<std::string>{"结转20260331-G1 10 5 2026-03-31 23:59:59", "260402001 1 0.5 2026-04-02 08:00:00"}));
    // Goods-out and the member's 2 units in one line; G22 had nothing to carry.
    EXPECT_EQ(rows("select 出库编号 || ' ' || 出库类型 || ' ' || money(商品数量) || ' ' || money(出库金额) from stock_out"),
              (std::vector<std::string>{"结转20260331-G1 结转 5 1.5"}));
    EXPECT_EQ(count("select money(卡余额) from member_card"), 58);
    EXPECT_EQ(count("select money(商品数量) from goods where 商品编号 = 'G1'"), 6);

    // The same again: the carried-forward lines are cleared with the rest and written anew, the same.
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "数据删除成功!");
    EXPECT_EQ(db::describe(db::brokenInvariants(database())), "");
    EXPECT_EQ(count("select count(*) from card_operation_log where 状态类型 = '结转'"), 1);
    EXPECT_EQ(count("select count(*) from stock_in"), 2);
    EXPECT_EQ(count("select count(*) from stock_out"), 1);
}

// The operators' cash over February to April: check-outs (cash, and the cash way of a joint one), hand-ins,
// a hand-out and hand-overs back and forth, each written as the windows write it. March's records cleared,
// in any choice of kinds, leave every operator's cash on hand as it was and every hand-over left holding
// the cash it says (rule shift-holds-the-operators-cash): what was deleted is carried forward as 结转 rows of
// cash_handover. A second program opening the database at any statement of the clearing finds the rules
// holding.
TEST_F(DataClearTest, ClearedCashRecordsLeaveTheCashOnHandAsItWas) {
    exec("delete from checkout");
    exec("delete from bill_history");
    for (const char* u : {"amy", "bob"})
        exec("insert into app_user (u_id, u_name, u_password, qx) values (?, ?, 'pw', '1')", {rt::Value(u), rt::Value(u)});
    int n = 0;
    auto checkOut = [&](const char* who, const char* at, const char* amount, bool joint = false) {
        const std::string no = "2603" + std::to_string(10000 + ++n);
        const rt::Value paid(*rt::Decimal::parse(amount));
        exec("insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 结账方式, 餐台编号) "
             "values (?, ?, ?, ?, 0, ?, ?, ?, 'A01')",
             {rt::Value(no), paid, paid, paid, rt::Value(who), rt::Value(at), rt::Value(joint ? "联合结帐" : "现金")});
        exec("insert into bill_history (单号, 餐台编号, 总金, 结账时间) values (?, 'A01', ?, ?)", {rt::Value(no), paid, rt::Value(at)});
        if (joint)
            exec("insert into joint_payment (单号, 应收金额, 方式一金额, 方式二金额, 找零, 付款时间) values (?, ?, ?, 0, 0, ?)",
                 {rt::Value(no), paid, paid, rt::Value(at)});
    };
    auto write = [&](auto&& step) {
        rt::sql::UnitOfWork unit(*tx);
        ASSERT_EQ(step(), sysmanager::CashWrite::Done);
        ASSERT_EQ(unit.commit(), 0);
    };
    auto handIn = [&](const char* who, const char* at, const char* amount, const char* kind = sysmanager::kHandIn) {
        write([&] {
            return sysmanager::writeCashMovement(*tx, kind, who, "admin", *rt::DateTime::parse(at),
                                                 *rt::Decimal::parse(amount), "", sysmanager::cashOnHand(*tx, who));
        });
    };
    auto handOver = [&](const char* who, const char* to, const char* at, const char* amount) {
        write([&] {
            return sysmanager::writeShiftRow(*tx, who, to, *rt::DateTime::parse(at), *rt::Decimal::parse(amount),
                                             rt::Decimal(2), sysmanager::cashOnHand(*tx, who));
        });
    };
    checkOut("amy", "2026-02-20 12:00:00", "40");
    handOver("amy", "bob", "2026-02-20 16:00:00", "30");
    checkOut("amy", "2026-03-02 12:00:00", "12.50");
    checkOut("bob", "2026-03-03 12:00:00", "20", true);
    handIn("bob", "2026-03-03 13:00:00", "15");
    handIn("amy", "2026-03-04 13:00:00", "5", sysmanager::kHandOut);
    handOver("bob", "amy", "2026-03-05 16:00:00", "30");
    checkOut("amy", "2026-03-06 12:00:00", "7");
    handOver("amy", "bob", "2026-03-10 16:00:00", "50");
    checkOut("bob", "2026-04-02 12:00:00", "3", true);
    handOver("bob", "amy", "2026-04-03 16:00:00", "40");
    handIn("amy", "2026-04-04 13:00:00", "1");
    ASSERT_EQ(db::describe(db::brokenInvariants(database())), "") << "the fixture's records add up";
    const std::vector<std::string> cash = {sysmanager::cashOnHand(*tx, "amy").toString(),
                                           sysmanager::cashOnHand(*tx, "bob").toString()};
    // The records as they stand, to start each choice from (the connection closed: its log merged).
    const std::string saved = database() + ".before";
    corefun::setSQLCA(nullptr);
    tx->disconnect();
    std::filesystem::copy_file(database(), saved);

    const std::vector<std::vector<int>> choices = {{2}, {5}, {9}, {10}, {2, 9}, {9, 10}, {2, 5, 9, 10}};
    for (const auto& boxes : choices) {
        std::string named;
        for (int b : boxes) named += " " + std::to_string(b);
        SCOPED_TRACE("kinds" + named);
        corefun::setSQLCA(nullptr);
        tx->disconnect();
        std::filesystem::copy_file(saved, database(), std::filesystem::copy_options::overwrite_existing);
        for (const char* log : {"-wal", "-shm"}) std::filesystem::remove(database() + log);
        ASSERT_EQ(tx->connect(), 0);
        corefun::setSQLCA(tx.get());
        auto& w = window("2026-03-01", "2026-03-31");
        for (int box : boxes) rt::user::click(*w.cbx[static_cast<std::size_t>(box - 1)]);
        std::vector<std::string> faults;
        const bool watched = boxes.size() == 4;
        if (watched)
            sqlite3_trace_v2(
                tx->handle(), SQLITE_TRACE_STMT,
                [](unsigned, void* ctx, void*, void*) {
                    auto& f = *static_cast<std::vector<std::string>*>(ctx);
                    const std::string broken = db::describe(db::brokenInvariants(f.front()));
                    if (!broken.empty()) f.push_back(broken);
                    return 0;
                },
                &(faults = {database()}));
        driver.answer("yes");
        driver.answer("ok");
        rt::user::click(*w.cb_1);
        if (watched) sqlite3_trace_v2(tx->handle(), 0, nullptr, nullptr);
        EXPECT_EQ(lastText(), "数据删除成功!");
        EXPECT_EQ(faults.size(), watched ? 1u : 0u) << (faults.size() > 1 ? faults[1] : "");
        EXPECT_EQ(db::describe(db::brokenInvariants(database())), "");
        EXPECT_EQ(sysmanager::cashOnHand(*tx, "amy").toString(), cash[0]);
        EXPECT_EQ(sysmanager::cashOnHand(*tx, "bob").toString(), cash[1]);
        rt::close(w);
    }
    // The carried rows are cleared and written anew by the next clearing of the same month.
    auto& w = window("2026-03-01", "2026-03-31");
    for (int box : {2, 5, 9, 10}) rt::user::click(*w.cbx[static_cast<std::size_t>(box - 1)]);
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(db::describe(db::brokenInvariants(database())), "");
    EXPECT_EQ(sysmanager::cashOnHand(*tx, "amy").toString(), cash[0]);
    EXPECT_EQ(sysmanager::cashOnHand(*tx, "bob").toString(), cash[1]);
    EXPECT_EQ(count("select count(*) from cash_handover where kind = '结转' and handover_time < '2026-04-01'"),
              count("select count(*) from (select distinct operator_id, handover_time from cash_handover "
                    "where kind = '结转')"));
}

// A goods-out number of the numbering is 14 digits: a carried-forward line's never takes that length, so the
// next number is never made from it.
TEST_F(DataClearTest, ACarriedForwardGoodsOutNumberIsNeverOfTheNumberingsLength) {
    exec("delete from checkout");
    exec("delete from bill_history");
    exec("insert into goods (商品编号, 商品名称, 商品数量) values ('G22', '茶', -10000)");
    exec("insert into stock_out (出库编号, 出库时间, 商品编号, 商品数量) values ('26030710000000', '2026-03-07 10:00:00', "
         "'G22', 10000)");
    auto& w = window("2026-03-01", "2026-03-31");
    rt::user::click(*w.cbx[13]);
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "数据删除成功!");
    EXPECT_EQ(rows("select 出库编号 from stock_out"), (std::vector<std::string>{"结转20260331-G22-"}));
    EXPECT_EQ(db::describe(db::brokenInvariants(database())), "");
}

}  // namespace
}  // namespace smtest
