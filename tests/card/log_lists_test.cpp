// The three consumption logs: what each list shows of the stored purchases, and the find through the
// filter window (a condition that leaves rows keeps them; one that leaves none is told and cleared).
#include "card/w_goods_xiaofei_count_log_search.h"
#include "card/w_goods_xiaofei_lirun_log_search.h"
#include "card/w_log_list.h"
#include "card/w_member_xiaofei_log_search.h"
#include "search/registration.h"
#include "search/w_dw_filter.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

// Stores one article, bought at 80 and sold at 120, and two purchases of it by different cards,
// then opens the three log windows on them. The rows go in before a window is opened, as the lists
// are read from the database. The find is driven through the filter window it opens.
class LogListsTest : public MemberCardTest {
protected:
    void SetUp() override {
        MemberCardTest::SetUp();
        // The find button opens a window of the search classes, so they are registered beside the
        // card classes.
        search::registerClasses();
        exec("insert into goods (\"商品编号\", \"商品名称\", \"进货价格\", \"预售价\") values ('G1', '茶叶', ?, ?)",
             {rt::Value(rt::Decimal(80)), rt::Value(rt::Decimal(120))});
        exec("insert into member_consumption (id, bianhao, name, riqi, io, jine, zk, zk_jine, bj, 操作员) values "
             "('26121700000001', '10000001', '张三', '2026-12-17 00:00:00', 't', ?, 100, 0, '', 'admin'), "
             "('26121700000002', '10000002', '李四', '2026-12-17 00:00:00', 't', ?, 100, 0, '', 'admin')",
             {rt::Value(rt::Decimal(240)), rt::Value(rt::Decimal(120))});
        // Each line's id_2 holds the id of its header row. A line's zk_jine is the unit price
        // after discount, here the full 120 at 100 percent.
        exec("insert into member_consumption_line (id, id_2, bianhao, name, jia, shu, zk, jine, zk_jine, io) values "
             "('a', '26121700000001', 'G1', '茶叶', ?, ?, 100, ?, ?, 't'), ('b', '26121700000002', 'G1', '茶叶', ?, ?, 100, ?, ?, 't')",
             {rt::Value(rt::Decimal(120)), rt::Value(rt::Decimal(2)), rt::Value(rt::Decimal(240)), rt::Value(rt::Decimal(120)),
              rt::Value(rt::Decimal(120)), rt::Value(rt::Decimal(1)), rt::Value(rt::Decimal(120)), rt::Value(rt::Decimal(120))});
    }
};

TEST_F(LogListsTest, EachLogShowsItsRowsAndTheFindNarrowsThem) {
    auto& member = open<card::w_member_xiaofei_log_search>("w_member_xiaofei_log_search");
    EXPECT_EQ(member.dw_1->RowCount(), 2);
    auto& profit = open<card::w_goods_xiaofei_lirun_log_search>("w_goods_xiaofei_lirun_log_search");
    ASSERT_EQ(profit.dw_1->RowCount(), 1);
    // Both purchases fall into one row for G1: 240 + 120 = 360 taken, 3 x 80 = 240 cost, 120
    // profit.
    EXPECT_EQ(profit.dw_1->GetItemDecimal(1, "jine"), rt::Decimal(360));
    EXPECT_EQ(profit.dw_1->GetItemDecimal(1, "cost"), rt::Decimal(240));
    EXPECT_EQ(profit.dw_1->GetItemDecimal(1, "profit"), rt::Decimal(120));
    auto& counts = open<card::w_goods_xiaofei_count_log_search>("w_goods_xiaofei_count_log_search");
    ASSERT_EQ(counts.dw_1->RowCount(), 1);
    EXPECT_EQ(counts.dw_1->GetItemDecimal(1, "shu"), rt::Decimal(3));

    // Scripts the filter window for the next find. It must run before the click, because the
    // window is filled in and confirmed while the click is still being handled. Each AcceptText
    // commits its cell before the next column is entered.
    auto condition = [&](const char* value) {
        driver.onModal("w_dw_filter", [value](rt::Window& f) {
            auto& filter = dynamic_cast<search::w_dw_filter&>(f);
            auto& g = *filter.dw_1;
            g.SetRow(1);
            g.SetColumn("s_field");
            g.SetText("cbianhao");  // a text field: its kind letter, then its name
            g.AcceptText();
            g.SetColumn("s_compare");
            g.SetText("=");
            g.AcceptText();
            g.SetColumn("s_value");
            g.SetText(value);
            g.AcceptText();
            user::click(*filter.cb_1);
        });
    };
    condition("10000002");
    user::click(*member.cb_1);
    ASSERT_EQ(member.dw_1->RowCount(), 1);
    EXPECT_EQ(member.dw_1->GetItemString(1, "name"), "李四");
    // The quote in the value must be taken as text: the find has to end in the "nothing found"
    // message, not in a broken condition.
    condition("无'此卡");
    driver.answer("ok");
    user::click(*member.cb_1);
    EXPECT_EQ(lastText(), "提示/没有找到指定条件的客户资料！\r\n现在重新显示所有客户资料！");
    // After the message the condition is dropped and both rows are back.
    EXPECT_EQ(member.dw_1->RowCount(), 2);
    // The find narrows the list only, so the stored purchases are untouched.
    EXPECT_EQ(count("select count(*) from member_consumption"), 2);
}

}  // namespace
}  // namespace cardtest
