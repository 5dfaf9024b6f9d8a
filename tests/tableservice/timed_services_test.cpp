// The timed services windows: adding time to a picked line, extending the services that end within five
// minutes or have ended (one unit of work per line, the line's own price and item, the end moved from the
// later of its old end and now, the attendant's commission), ending a declined service, releasing
// attendants whose time is up, and the second window's own picks.
#include "commonfun/timed_line.h"
#include "runtime/core/user.h"
#include "runtime/sql/unit_of_work.h"
#include "tableservice/w_bj.h"
#include "tableservice/w_customer_sales_call.h"
#include "tableservice/w_sales_call_units.h"
#include "tests/tableservice/ts_fixture.h"

namespace {

using tableservice::timed_services_window;

class TimedServicesTest : public tstest::TableTest {
protected:
    void SetUp() override {
        tstest::TableTest::SetUp();
        // The server clock reads 10:00:00; B02's foot massage (60.00 a unit of 60 minutes, attendant 002 of
        // grade 中级, 12 a unit) started at 09:30 and runs to 10:20.
        exec("update bill_item set 消费开始时间 = '2026-12-16 09:30:00', 消费结束时间 = '2026-12-16 10:20:00' "
             "where 餐台编号 = 'B02' and 项目编码 = '1001'");
        exec("update attendant_status set xy_fwszt_dd = '2026-12-16 10:20:00' where ygbh = '002'");
    }
    timed_services_window& openCall(const char* cls = "w_customer_sales_call") {
        auto w = rt::app().open(cls);
        return *dynamic_cast<timed_services_window*>(w.get());
    }
    long guest(timed_services_window& w, const std::string& table) {
        for (long h : w.tv_1->childrenOf(0))
            if (w.tv_1->item(h)->label == table) return h;
        return 0;
    }
    // The units prompt answers `units` (nullptr: cancelled).
    void promptAnswers(const char* units) {
        driver.onModal("w_sales_call_units", [units](rt::Window& p) {
            auto& prompt = dynamic_cast<tableservice::w_sales_call_units&>(p);
            if (!units) return (void)rt::user::click(*prompt.cb_2);
            prompt.em_1->setText(units);
            rt::user::click(*prompt.cb_1);
        });
    }
    std::vector<std::string> line(const char* table, const char* code) {
        return rows("select 数量, 总金, 消费结束时间 from bill_item where 餐台编号 = ? and 项目编码 = ?",
                    {rt::Value(table), rt::Value(code)});
    }
    std::vector<std::string> commissions() {
        return rows("select 员工编号, 姓名, 项目编码, 项目名称, 提成单价, 数量, 提成时间, 提成金额 from service_commission order by id");
    }
    void addSecondLine(const char* end) {
        exec("insert into bill_item (餐台编号, 项目类别, 消费项目, 项目编码, 单价, 数量, 总金, 主单餐台, 消费开始时间, "
             "消费结束时间, 服务员, 餐台类型) values ('A03', '01', '中式按摩', '1002', 800000, 1, 800000, 'A03', "
             "'2026-12-16 09:00:00', ?, '004', 'A03')",
             {rt::Value(end)});
        exec("update attendant_status set xy_fwszt_fwszd = '上钟', xy_fwszt_dd = ? where ygbh = '004'", {rt::Value(end)});
    }
};

TEST_F(TimedServicesTest, AddTimeToThePickedLineWithTheAttendantsCommission) {
    auto& w = openCall();
    ASSERT_EQ(w.tv_1->childrenOf(0).size(), 1u);
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    EXPECT_EQ(w.dw_2->RowCount(), 1);
    EXPECT_EQ(w.dw_3->RowCount(), 6);

    driver.answer(1);
    rt::user::click(*w.cb_2);
    EXPECT_EQ(lastMessage()->text, "当前宾客无计时服务,不用增时");
    rt::user::clickItem(*w.tv_1, guest(w, "B02"));
    EXPECT_EQ(w.is_guest_table, "B02");
    ASSERT_EQ(w.dw_1->RowCount(), 1);
    driver.answer(1);
    rt::user::click(*w.cb_2);
    EXPECT_EQ(lastMessage()->text, "增时消费请选择您要增时的项目名称.");

    clickRow(*w.dw_1, 1);
    EXPECT_EQ(w.is_item_code, "1001");
    EXPECT_EQ(w.is_item_name, "足底按摩");
    promptAnswers(nullptr);  // cancelled: nothing
    rt::user::click(*w.cb_2);
    promptAnswers("0");  // no units: nothing
    rt::user::click(*w.cb_2);
    EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{"1|60.00|2026-12-16 10:20:00"});

    const std::size_t shown = messageCount();
    promptAnswers("2");
    rt::user::click(*w.cb_2);
    EXPECT_EQ(messageCount(), shown);
    EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{"3|180.00|2026-12-16 12:20:00"});
    EXPECT_EQ(commissions(), std::vector<std::string>{"002|李娜|1001|足底按摩|12|2|2026-12-16 10:00:00|24"});
    EXPECT_EQ(w.dw_1->GetItemString(1, "sl"), "3");
    EXPECT_FALSE(tx->inUnitOfWork() && count("select count(*) from service_commission") == 0);
}

// The writer of an extension bounds the units itself, by the item's own unit: the hour-long massage takes
// at most 24 (a day) at once; 25, or a number its prompt would refuse, writes nothing, says why, and the
// extension of 24 goes through.
TEST_F(TimedServicesTest, AnExtensionCarriesTheServiceAtMostADayOn) {
    commonfun::TimedLine timed;
    timed.itemCode = "1001";
    timed.itemName = "足底按摩";
    timed.unitPrice = rt::Decimal(60);
    timed.attendant = "002";
    timed.end = rt::Value(*rt::DateTime::parse("2026-12-16 10:20:00"));
    rt::Value id = rt::Value::null(rt::Kind::Long);
    ASSERT_EQ(tx->selectInto("select id from bill_item where 餐台编号 = 'B02' and 项目编码 = '1001'", {&id}), 0);
    timed.id = id;
    const rt::DateTime now = *rt::DateTime::parse("2026-12-16 10:00:00");
    for (long long units : {25LL, 99999LL, -1LL}) {
        SCOPED_TRACE(units);
        EXPECT_EQ(commonfun::extensionRefusal(*tx, timed, units),
                  "加钟数量必须是不小于零的整数，且一次所加时间不能超过24小时，请重新输入!");
        rt::sql::UnitOfWork unit(*tx);
        EXPECT_EQ(commonfun::writeTimedExtension(*tx, timed, units, now), commonfun::ExtensionResult::Refused);
        unit.rollback();
    }
    EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{"1|60.00|2026-12-16 10:20:00"});
    EXPECT_TRUE(commissions().empty());
    EXPECT_EQ(commonfun::extensionRefusal(*tx, timed, 24), "");
    rt::sql::UnitOfWork unit(*tx);
    EXPECT_EQ(commonfun::writeTimedExtension(*tx, timed, 24, now), commonfun::ExtensionResult::Extended);
    ASSERT_EQ(unit.commit(), 0);
    EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{"25|1500.00|2026-12-17 10:20:00"});
}

// A waiter the set-up made has no state row: he is listed among the attendants, off the clock, and time
// added to his line writes his row with the new end.
TEST_F(TimedServicesTest, AWaiterWithoutAStateRowIsAnAttendantOffTheClock) {
    exec("insert into waiter (员工编号, 姓名, 服务等级) values ('009', '新人', '中级')");
    exec("update bill_item set 服务员 = '009' where 餐台编号 = 'B02' and 项目编码 = '1001'");
    auto& w = openCall();
    ASSERT_EQ(w.dw_3->RowCount(), 7);
    EXPECT_EQ(w.dw_3->GetItemString(7, "ygbh") + "|" + w.dw_3->GetItemString(7, "xm") + "|" +
                  w.dw_3->GetItemString(7, "xy_fwszt_fwszd"),
              "009|新人|下钟");
    rt::user::clickItem(*w.tv_1, guest(w, "B02"));
    clickRow(*w.dw_1, 1);
    promptAnswers("1");
    rt::user::click(*w.cb_2);
    EXPECT_EQ(rows("select coalesce(xy_fwszt_fwszd, '-'), xy_fwszt_dd from attendant_status where ygbh = '009'"),
              std::vector<std::string>{"-|2026-12-16 11:20:00"});
    EXPECT_EQ(commissions(), std::vector<std::string>{"009|新人|1001|足底按摩|12|1|2026-12-16 10:00:00|12"});
    // A line naming someone who is no waiter gets no state row.
    exec("update bill_item set 服务员 = '张三' where 餐台编号 = 'B02' and 项目编码 = '1001'");
    promptAnswers("1");
    rt::user::click(*w.cb_2);
    EXPECT_EQ(count("select count(*) from attendant_status where ygbh = '张三'"), 0);
}

TEST_F(TimedServicesTest, AddTimeWithoutAttendantOrAfterItsLineWentPaysNoCommissionAndAFailureWritesNothing) {
    exec("update bill_item set 服务员 = null where 餐台编号 = 'B02' and 项目编码 = '1001'");
    auto& w = openCall();
    rt::user::clickItem(*w.tv_1, guest(w, "B02"));
    clickRow(*w.dw_1, 1);
    promptAnswers("1");
    rt::user::click(*w.cb_2);
    EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{"2|120.00|2026-12-16 11:20:00"});
    EXPECT_TRUE(commissions().empty());

    exec("update bill_item set 服务员 = '002' where 餐台编号 = 'B02' and 项目编码 = '1001'");
    const auto before = line("B02", "1001");
    promptAnswers("1");
    // Statements: server clock, attendant read, minutes per unit, line update, the attendant's due time,
    // name, rate, commission insert.
    tx->failNthStatement(8, SQLITE_IOERR);
    driver.answer(1);
    rt::user::click(*w.cb_2);
    ASSERT_TRUE(lastMessage());
    EXPECT_EQ(lastMessage()->title, "错误");
    EXPECT_EQ(lastMessage()->text.rfind("增加消费发生错误,错误原因:", 0), 0u);
    EXPECT_EQ(line("B02", "1001"), before);
    EXPECT_TRUE(commissions().empty());

    // The service was ended meanwhile (its pick is stale): no time, no commission.
    exec("update bill_item set 服务状态 = '结束' where 餐台编号 = 'B02' and 项目编码 = '1001'");
    promptAnswers("1");
    driver.answer(1);
    rt::user::click(*w.cb_2);
    EXPECT_EQ(lastMessage()->text, "增时消费请选择您要增时的项目名称.");
    EXPECT_TRUE(commissions().empty());
}

TEST_F(TimedServicesTest, ExtendAsksForLinesEndingWithinFiveMinutesOrEnded) {
    struct Case {
        const char* end;
        const char* question;  // nullptr: not asked
    };
    const Case cases[] = {
        {"2026-12-16 10:06:00", nullptr},
        {"2026-12-16 10:05:59", "B02当前服务足底按摩即将结束是否加钟?"},
        {"2026-12-16 10:01:00", "B02当前服务足底按摩即将结束是否加钟?"},
        {"2026-12-16 10:00:59", "B02当前服务足底按摩已结束是否加钟?"},
        {"2026-12-16 09:00:00", "B02当前服务足底按摩已结束是否加钟?"},
        {"2026-12-17 00:03:00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        exec("update bill_item set 消费结束时间 = ? where 餐台编号 = 'B02' and 项目编码 = '1001'", {rt::Value(c.end)});
        auto& w = openCall();
        const std::size_t shown = messageCount();
        if (c.question) {
            driver.answer(1);
            promptAnswers(nullptr);  // accepted, then no units: the line stays as it is
        }
        rt::user::click(*w.cb_4);
        if (c.question) {
            ASSERT_EQ(messageCount(), shown + 1);
            EXPECT_EQ(lastMessage()->text, c.question);
            EXPECT_EQ(lastMessage()->buttons, rt::Buttons::YesNo);
        } else {
            EXPECT_EQ(messageCount(), shown);
        }
        EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{std::string("1|60.00|") + c.end});
        rt::close(w);
    }
}

TEST_F(TimedServicesTest, AnExtensionUsesTheLinesOwnPriceAndMovesLineAndAttendantFromTheLaterEnd) {
    addSecondLine("2026-12-16 09:50:00");  // ended ten minutes ago: its new end counts from now
    exec("update bill_item set 消费结束时间 = '2026-12-16 10:04:00' where 餐台编号 = 'B02' and 项目编码 = '1001'");
    auto& w = openCall();
    // A line picked in the guest list does not lend its price or name to the extension.
    rt::user::clickItem(*w.tv_1, guest(w, "B02"));
    clickRow(*w.dw_1, 1);
    ASSERT_EQ(w.dw_2->RowCount(), 2);
    // dw_2 runs in end-time order: A03's line first.
    driver.answer(1);
    promptAnswers("2");
    driver.answer(1);  // 加钟成功.
    driver.answer(1);
    promptAnswers("1");
    driver.answer(1);
    rt::user::click(*w.cb_4);
    const auto& m = driver.messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].text, "A03当前服务中式按摩已结束是否加钟?");
    EXPECT_EQ(m[1].text, "加钟成功.");
    EXPECT_EQ(m[2].text, "B02当前服务足底按摩即将结束是否加钟?");
    EXPECT_EQ(m[3].text, "加钟成功.");
    EXPECT_EQ(line("A03", "1002"), std::vector<std::string>{"3|240.00|2026-12-16 12:00:00"});
    EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{"2|120.00|2026-12-16 11:04:00"});
    EXPECT_EQ(text("select xy_fwszt_dd from attendant_status where ygbh = '004'"), "2026-12-16 12:00:00");
    EXPECT_EQ(text("select xy_fwszt_dd from attendant_status where ygbh = '002'"), "2026-12-16 11:04:00");
    EXPECT_EQ(commissions(), (std::vector<std::string>{"004|刘洋|1002|中式按摩|12|2|2026-12-16 10:00:00|24",
                                                       "002|李娜|1001|足底按摩|12|1|2026-12-16 10:00:00|12"}));
    EXPECT_EQ(count("select count(*) from bill_item where 消费结束时间 is null and 项目编码 in ('1001', '1002')"), 0);
}

TEST_F(TimedServicesTest, EachExtensionChangesOnlyItsOwnLineWhenTwoLinesLookAlike) {
    // Two massages of one table, ordered together: same item, start and end; each is extended on its own.
    addSecondLine("2026-12-16 09:50:00");
    addSecondLine("2026-12-16 09:50:00");
    auto& w = openCall();
    ASSERT_EQ(w.dw_2->RowCount(), 3);
    driver.answer(1);
    promptAnswers("2");
    driver.answer(1);  // 加钟成功.
    driver.answer(1);
    promptAnswers("1");
    driver.answer(1);
    rt::user::click(*w.cb_4);
    EXPECT_EQ(rows("select 数量, 总金, 消费结束时间 from bill_item where 餐台编号 = 'A03' and 项目编码 = '1002' order by id"),
              (std::vector<std::string>{"3|240.00|2026-12-16 12:00:00", "2|160.00|2026-12-16 11:00:00"}));
    EXPECT_EQ(count("select count(*) from service_commission"), 2);
}

TEST_F(TimedServicesTest, DecliningEndsTheServiceAndAFailureRollsBackOnlyItsOwnLine) {
    addSecondLine("2026-12-16 09:50:00");
    exec("update bill_item set 消费结束时间 = '2026-12-16 10:04:00' where 餐台编号 = 'B02' and 项目编码 = '1001'");
    auto& w = openCall();
    // A03: accepted with 1 unit and committed; B02: accepted, its commission insert fails.
    driver.answer(1);
    promptAnswers("1");
    driver.answer(1);
    driver.answer(1);
    driver.answer(1);  // the failure message
    // Statements of B02's extension: line, attendant, name, rate, commission.
    driver.onModal("w_sales_call_units", [&](rt::Window& p) {
        auto& prompt = dynamic_cast<tableservice::w_sales_call_units&>(p);
        prompt.em_1->setText("1");
        tx->failNthStatement(6, SQLITE_IOERR);  // the minutes read, then the five above
        rt::user::click(*prompt.cb_1);
    });
    rt::user::click(*w.cb_4);
    EXPECT_EQ(lastMessage()->title, "错误");
    EXPECT_EQ(lastMessage()->text.rfind("增加消费发生错误,错误原因:", 0), 0u);
    EXPECT_EQ(line("A03", "1002"), std::vector<std::string>{"2|160.00|2026-12-16 11:00:00"});
    EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{"1|60.00|2026-12-16 10:04:00"});
    EXPECT_EQ(text("select xy_fwszt_dd from attendant_status where ygbh = '002'"), "2026-12-16 10:20:00");
    EXPECT_EQ(commissions().size(), 1u);
    rt::close(w);

    // Declining B02 ends it: the attendant goes off the clock and the line stops running, still billed.
    auto& again = openCall();
    ASSERT_EQ(again.dw_2->RowCount(), 2);
    driver.answer(2);  // A03's line, extended to 11:00 above, is not due
    rt::user::click(*again.cb_4);
    EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{"1|60.00|2026-12-16 10:04:00"});
    EXPECT_EQ(text("select 服务状态 from bill_item where 餐台编号 = 'B02' and 项目编码 = '1001'"), "结束");
    EXPECT_EQ(text("select xy_fwszt_fwszd from attendant_status where ygbh = '002'"), "下钟");
    EXPECT_EQ(again.dw_2->RowCount(), 1);
}

TEST_F(TimedServicesTest, ReleaseTakesOffTheClockOnlyAttendantsWhoseTimeIsUp) {
    addSecondLine("2026-12-16 10:00:00");  // 004 due exactly now
    exec("insert into bill_item (餐台编号, 消费项目, 项目编码, 单价, 数量, 总金, 主单餐台, 消费开始时间, 消费结束时间, 服务员) "
         "values ('A07', '足底按摩', '1001', 600000, 1, 600000, 'A07', '2026-12-16 09:00:00', '2026-12-16 11:00:00', '006')");
    exec("update attendant_status set xy_fwszt_fwszd = '上钟', xy_fwszt_dd = null where ygbh = '006'");
    auto& w = openCall();
    rt::user::click(*w.cb_5);
    EXPECT_EQ(rows("select ygbh || ':' || xy_fwszt_fwszd from attendant_status where ygbh in ('002', '004', '006') order by 1"),
              (std::vector<std::string>{"002:上钟", "004:下钟", "006:上钟"}));
    EXPECT_EQ(messageCount(), 0u);
    EXPECT_EQ(w.dw_3->GetItemString(4, "xy_fwszt_fwszd"), "下钟");
    EXPECT_EQ(w.dw_2->GetItemString(1, "xy_fwszt_fwszd"), "上钟");  // dw_2 keeps its last retrieval
}

TEST_F(TimedServicesTest, TheSecondWindowKeepsItsOwnPicksAndClosesItself) {
    auto& first = openCall();
    auto& second = openCall("w_bj");
    rt::user::clickItem(*second.tv_1, guest(second, "B02"));
    clickRow(*second.dw_1, 1);
    EXPECT_EQ(second.is_item_code, "1001");
    EXPECT_EQ(first.is_item_code, "");
    promptAnswers("1");
    rt::user::click(*second.cb_2);
    EXPECT_EQ(line("B02", "1001"), std::vector<std::string>{"2|120.00|2026-12-16 11:20:00"});
    EXPECT_EQ(first.dw_1->RowCount(), 0);
    const rt::Ref<rt::Object> alive(&second);  // `second` itself is gone once the window closes
    rt::user::click(*second.cb_3);
    EXPECT_FALSE(alive.isValid());
    EXPECT_TRUE(first.isValid());
    rt::user::click(*first.cb_3);  // closes only a units prompt, none is open
    EXPECT_TRUE(first.isValid());
}

}  // namespace
