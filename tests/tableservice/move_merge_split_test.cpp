// Moving, merging (head and member pairs), undoing and splitting bills: the database after each, the
// refusals, and a failure at any statement leaving everything as it was.
#include "runtime/core/user.h"
#include "tableservice/w_customer_change_table.h"
#include "tableservice/w_customer_table_part.h"
#include "tableservice/w_customer_table_union.h"
#include "tests/tableservice/ts_fixture.h"

namespace {

using tableservice::w_customer_change_table;
using tableservice::w_customer_table_part;
using tableservice::w_customer_table_union;

class TableOpsTest : public tstest::TableTest {
protected:
    template <class W>
    W& openWin(const char* cls, const std::string& table = {}) {
        auto w = table.empty() ? rt::app().open(cls) : rt::app().open(cls, rt::Parm(table));
        return *dynamic_cast<W*>(w.get());
    }
    static long rowOf(rt::dw::DataWindow& dw, const std::string& table, const char* col) {
        for (long r = 1; r <= dw.RowCount(); ++r)
            if (dw.GetItemString(r, col) == table) return r;
        return 0;
    }
    // The group column of a bill row and of each of its lines, as "row:lines".
    std::string groupOf(const std::string& table) {
        std::string s = text("select 餐台类型 from bill where 主单餐台 = ?", {rt::Value(table)}) + ":";
        for (const auto& l : rows("select coalesce(餐台类型, '-') from bill_item where 主单餐台 = ? order by id", {rt::Value(table)}))
            s += l + ",";
        return s;
    }
};

// ---- move ----

TEST_F(TableOpsTest, MoveCarriesTheBillItsLinesAndItsGroupToTheTarget) {
    auto& board = openBoard();
    board.ddlb_1->setText("包厢");
    // B02 (fee 100, four lines) heads a group that A07 belongs to; it moves to booth C01 (fee 30).
    exec("update bill set 餐台类型 = 'B02' where 主单餐台 = 'A07'");
    exec("update bill_item set 餐台类型 = 'B02' where 主单餐台 = 'A07'");
    auto& w = openWin<w_customer_change_table>("w_customer_change_table", "B02");
    EXPECT_EQ(w.sle_1->text(), "B02");
    EXPECT_EQ(w.cb_5->text(), "B02");
    EXPECT_EQ(rowOf(*w.dw_1, "B02", "餐台编号"), 0);
    EXPECT_EQ(rowOf(*w.dw_1, "A03", "餐台编号"), 0);  // occupied tables are not offered
    clickRow(*w.dw_1, 0);
    EXPECT_EQ(w.sle_2->text(), "");
    clickRow(*w.dw_1, rowOf(*w.dw_1, "A01", "餐台编号"));
    clickRow(*w.dw_1, rowOf(*w.dw_1, "C01", "餐台编号"));
    EXPECT_EQ(w.sle_2->text(), "C01");
    const rt::Ref<rt::Object> alive(&w);  // `w` itself is gone once the window closes
    rt::user::click(*w.cb_3);
    EXPECT_FALSE(alive.isValid());
    EXPECT_EQ(board.reloads, std::vector<std::string>{"全部"});
    EXPECT_EQ(rows("select 主单餐台, 餐台类型, 初始消费, 包厢类型 from bill where 主单餐台 in ('B02', 'C01', 'A07') order by 1"),
              (std::vector<std::string>{"A07|C01|0.00|大厅", "C01|C01|30.00|雅座"}));
    EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 = 'B02' or 主单餐台 = 'B02' or 餐台类型 = 'B02'"), 0);
    EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 = 'C01' and 主单餐台 = 'C01' and 餐台类型 = 'C01'"), 4);
    EXPECT_EQ(text("select 单价 || '/' || 总金 from bill_item where 餐台编号 = 'C01' and 消费项目 = '包厢费'"),
              "300000/300000");
    EXPECT_EQ(groupOf("A07"), "C01:C01,C01,");
    EXPECT_EQ(text("select 餐台状态 from dining_table where 餐台编号 = 'C01'"), "占用");
    EXPECT_EQ(text("select 餐台状态 from dining_table where 餐台编号 = 'B02'"), "可供");
    EXPECT_EQ(text("select 餐台编号 from table_service where 服务员 = '李娜'"), "C01");
}

TEST_F(TableOpsTest, MoveRefusesAnEmptySameOrBusyTarget) {
    const auto before = billState();
    auto& w = openWin<w_customer_change_table>("w_customer_change_table", "A03");
    struct Case {
        const char* target;
        const char* text;
    };
    const Case cases[] = {
        {"", "请选择餐台再进行操作"},
        {"A03", "目标餐台就是原餐台,请选择其他餐台再进行操作"},
        {"A07", "餐台A07不是可供状态,不能换到该餐台"},
        {"C02", "餐台C02不是可供状态,不能换到该餐台"},
        {"Z99", "餐台Z99不是可供状态,不能换到该餐台"},
    };
    for (const Case& c : cases) {
        w.sle_2->setText(c.target);
        driver.answer(1);
        rt::user::click(*w.cb_3);
        EXPECT_EQ(lastMessage()->title, "提醒");
        EXPECT_EQ(lastMessage()->text, c.text);
    }
    EXPECT_TRUE(w.isValid());
    EXPECT_EQ(billState(), before);
}

TEST_F(TableOpsTest, AMoveThatFailsAtAnyStatementLeavesEverythingAsItWas) {
    const auto before = billState();
    // Statement 1 is the target's read, 2..9 the updates, 10 the commit.
    for (int failing = 1; failing <= 10; ++failing) {
        SCOPED_TRACE(failing);
        auto& w = openWin<w_customer_change_table>("w_customer_change_table", "B02");
        w.sle_2->setText("B05");
        tx->failNthStatement(failing, SQLITE_IOERR);
        driver.answer(1);
        rt::user::click(*w.cb_3);
        EXPECT_EQ(lastMessage()->title, "错误");
        EXPECT_EQ(lastMessage()->icon, rt::Icon::StopSign);
        EXPECT_EQ(lastMessage()->text.rfind("调换发生错误,错误原因", 0), 0u);
        EXPECT_NE(lastMessage()->text, "调换发生错误,错误原因");
        EXPECT_TRUE(w.isValid());
        EXPECT_FALSE(tx->inUnitOfWork());
        EXPECT_EQ(billState(), before);
        rt::user::click(*w.cb_4);
    }
}

// ---- merge and undo ----

TEST_F(TableOpsTest, MergingAHeadBringsItsChildrenAndMergingAMemberMovesItBetweenGroups) {
    // A07 is a child of B02. Merging B02 (a head) into A03 takes A07 along; then a second master, C01,
    // takes A07 (now a member of A03's group) into its own group.
    exec("insert into bill (主单餐台, 餐台类型, 初始消费) values ('C01', 'C01', 0)");
    exec("insert into bill_item (餐台编号, 消费项目, 单价, 数量, 总金, 主单餐台) values ('C01', '米饭', 20000, 1, 20000, 'C01')");
    exec("update bill set 餐台类型 = 'B02' where 主单餐台 = 'A07'");
    exec("update bill_item set 餐台类型 = 'B02' where 主单餐台 = 'A07'");

    auto& w = openWin<w_customer_table_union>("w_customer_table_union", "A03");
    EXPECT_EQ(w.sle_2->text(), "A03");
    EXPECT_EQ(w.is_master_group, "A03");
    EXPECT_EQ(w.dw_2->RowCount(), 1);
    rt::user::click(*w.cb_8);  // nothing picked: nothing happens
    EXPECT_EQ(messageCount(), 0u);

    clickRow(*w.dw_1, rowOf(*w.dw_1, "B02", "主单餐台"));
    EXPECT_EQ(w.is_merge_table, "B02");
    EXPECT_EQ(w.is_merge_group, "B02");
    driver.answer(1);
    rt::user::click(*w.cb_8);
    EXPECT_EQ(lastMessage()->title, "提示");
    EXPECT_EQ(lastMessage()->text, "合并后,主单将负责支付所有子单的消费款项.");
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(groupOf("B02"), "A03:A03,A03,A03,A03,");
    EXPECT_EQ(groupOf("A07"), "A03:A03,A03,");
    EXPECT_EQ(groupOf("A03"), "A03:A03,A03,A03,");
    EXPECT_EQ(w.dw_2->RowCount(), 3);
    EXPECT_EQ(w.dw_2->GetRow(), rowOf(*w.dw_2, "B02", "主单餐台"));
    EXPECT_EQ(rowOf(*w.dw_1, "B02", "主单餐台"), 0);

    // C01 takes A07 out of A03's group into its own: the member pair.
    rt::user::click(*w.cb_6);
    auto& c = openWin<w_customer_table_union>("w_customer_table_union", "C01");
    clickRow(*c.dw_1, rowOf(*c.dw_1, "A07", "主单餐台"));
    EXPECT_EQ(c.is_merge_group, "A03");
    driver.answer(1);
    rt::user::click(*c.cb_8);
    EXPECT_EQ(groupOf("A07"), "C01:C01,C01,");
    EXPECT_EQ(groupOf("B02"), "A03:A03,A03,A03,A03,");
    EXPECT_EQ(groupOf("C01"), "C01:-,");

    // Undo: the master's own row does nothing; a member gets its own group back, row and lines together.
    clickRow(*c.dw_2, rowOf(*c.dw_2, "C01", "主单餐台"));
    rt::user::click(*c.cb_7);
    EXPECT_EQ(groupOf("C01"), "C01:-,");
    clickRow(*c.dw_2, rowOf(*c.dw_2, "A07", "主单餐台"));
    rt::user::click(*c.cb_7);
    EXPECT_EQ(groupOf("A07"), "A07:A07,A07,");
    EXPECT_EQ(c.dw_2->RowCount(), 1);
    EXPECT_EQ(c.dw_1->GetRow(), rowOf(*c.dw_1, "A07", "主单餐台"));
    EXPECT_EQ(messageCount(), 2u);
}

TEST_F(TableOpsTest, MergeSearchScrollsOnlyAndAMasterWithoutABillIsRefused) {
    auto& w = openWin<w_customer_table_union>("w_customer_table_union", "A03");
    clickRow(*w.dw_1, rowOf(*w.dw_1, "A07", "主单餐台"));
    rt::user::type(*w.sle_1, "B02");
    rt::user::key(*w.sle_1, rt::KeyEnter);
    EXPECT_EQ(w.dw_1->GetRow(), rowOf(*w.dw_1, "B02", "主单餐台"));
    EXPECT_EQ(w.is_merge_table, "A07");
    rt::user::click(*w.cb_6);

    const auto before = billState();
    auto& none = openWin<w_customer_table_union>("w_customer_table_union", "A01");
    clickRow(*none.dw_1, rowOf(*none.dw_1, "A07", "主单餐台"));
    driver.answer(1);
    rt::user::click(*none.cb_8);
    EXPECT_EQ(lastMessage()->text, "该餐桌没有开单不能合并帐单.");
    EXPECT_EQ(billState(), before);
}

TEST_F(TableOpsTest, AMergeOrUndoThatFailsMidwayLeavesNothingHalfWritten) {
    exec("update bill set 餐台类型 = 'B02' where 主单餐台 = 'A07'");
    exec("update bill_item set 餐台类型 = 'B02' where 主单餐台 = 'A07'");
    const auto before = billState();
    // Merge statements: opening, first and second of the pair; then the commit after both lists' reads.
    for (const char* candidate : {"B02", "A07"}) {
        for (int failing = 1; failing <= 3; ++failing) {
            SCOPED_TRACE(std::string(candidate) + " " + std::to_string(failing));
            auto& w = openWin<w_customer_table_union>("w_customer_table_union", "A03");
            clickRow(*w.dw_1, rowOf(*w.dw_1, candidate, "主单餐台"));
            tx->failNthStatement(failing, SQLITE_IOERR);
            driver.answer(1);
            rt::user::click(*w.cb_8);
            EXPECT_EQ(lastMessage()->title, "错误");
            EXPECT_EQ(lastMessage()->text.rfind("合并帐单发生错误,错误原因:", 0), 0u);
            EXPECT_FALSE(tx->inUnitOfWork());
            EXPECT_EQ(billState(), before);
            rt::user::click(*w.cb_6);
        }
    }
    // Undo statements: the row, the lines, the commit.
    for (int failing = 1; failing <= 3; ++failing) {
        SCOPED_TRACE(failing);
        auto& w = openWin<w_customer_table_union>("w_customer_table_union", "B02");
        clickRow(*w.dw_2, rowOf(*w.dw_2, "A07", "主单餐台"));
        tx->failNthStatement(failing, SQLITE_IOERR);
        driver.answer(1);
        rt::user::click(*w.cb_7);
        EXPECT_EQ(lastMessage()->text.rfind("还原帐单发生错误,错误原因:", 0), 0u);
        EXPECT_FALSE(tx->inUnitOfWork());
        EXPECT_EQ(billState(), before);
        rt::user::click(*w.cb_6);
    }
}

// ---- split ----

TEST_F(TableOpsTest, SplitBuildsTheGroupTreeAndGivesEachListedTableItsOwnGroup) {
    for (const char* t : {"C01", "C03"}) {
        exec("insert into bill (主单餐台, 餐台类型) values (?, 'B02')", {rt::Value(t)});
        exec("insert into bill_item (餐台编号, 消费项目, 主单餐台, 餐台类型) values (?, '米饭', ?, 'B02')", {rt::Value(t), rt::Value(t)});
    }
    exec("update bill set 餐台类型 = 'A03' where 主单餐台 = 'A07'");
    exec("update bill_item set 餐台类型 = 'A03' where 主单餐台 = 'A07'");
    auto& w = openWin<w_customer_table_part>("w_customer_table_part");
    const auto tops = w.tv_1->childrenOf(0);
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(w.tv_1->item(tops[0])->label, "B02");  // the group read last stands first
    EXPECT_EQ(w.tv_1->item(tops[1])->label, "A03");
    const auto kids = w.tv_1->childrenOf(tops[0]);
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(w.tv_1->item(kids[0])->label, "C01");
    EXPECT_EQ(w.tv_1->item(kids[1])->label, "C03");

    rt::user::click(*w.cb_3);  // nothing picked
    EXPECT_EQ(w.lv_1->totalItems(), 0);
    rt::user::clickItem(*w.tv_1, kids[1]);
    rt::user::clickItem(*w.tv_1, tops[0]);  // a group entry does not replace the pick
    EXPECT_EQ(w.is_split_table, "C03");
    rt::user::click(*w.cb_3);
    rt::user::click(*w.cb_3);
    EXPECT_EQ(w.lv_1->totalItems(), 1);
    rt::user::clickItem(*w.tv_1, w.tv_1->childrenOf(tops[1])[0]);
    rt::user::click(*w.cb_3);
    EXPECT_EQ(w.lv_1->totalItems(), 2);

    driver.answer(2);  // No: nothing written, the window stays
    rt::user::click(*w.cb_4);
    EXPECT_EQ(groupOf("C03"), "B02:B02,");
    EXPECT_TRUE(w.isValid());

    driver.answer(1);
    driver.answer(1);
    const rt::Ref<rt::Object> alive(&w);  // `w` itself is gone once the window closes
    rt::user::click(*w.cb_4);
    EXPECT_EQ(lastMessage()->text, "拆分完毕.");
    EXPECT_FALSE(alive.isValid());
    EXPECT_EQ(groupOf("C03"), "C03:C03,");
    EXPECT_EQ(groupOf("A07"), "A07:A07,A07,");
    EXPECT_EQ(groupOf("C01"), "B02:B02,");
}

TEST_F(TableOpsTest, ASplitStatementThatFailsKeepsThatTableWholeAndGoesOn) {
    for (const char* t : {"C01", "C03", "C04"}) {
        exec("insert into bill (主单餐台, 餐台类型) values (?, 'B02')", {rt::Value(t)});
        exec("insert into bill_item (餐台编号, 消费项目, 主单餐台, 餐台类型) values (?, '米饭', ?, 'B02')", {rt::Value(t), rt::Value(t)});
    }
    auto& w = openWin<w_customer_table_part>("w_customer_table_part");
    for (const char* t : {"C01", "C03", "C04"}) {
        for (long h : w.tv_1->childrenOf(w.tv_1->childrenOf(0)[0]))
            if (w.tv_1->item(h)->label == t) rt::user::clickItem(*w.tv_1, h);
        rt::user::click(*w.cb_3);
    }
    driver.answer(1);
    tx->failNthStatement(5, SQLITE_IOERR);  // C03's lines (C01: 1-3, C03: 4 row, 5 lines)
    driver.answer(1);
    rt::user::click(*w.cb_4);
    // The failure is the last word: no "拆分完毕." after it, and the window stays with the table left.
    EXPECT_EQ(lastMessage()->title, "错误提示");
    EXPECT_EQ(lastMessage()->text.rfind("拆分帐单发生错误,错误原因", 0), 0u);
    EXPECT_EQ(groupOf("C01"), "C01:C01,");
    EXPECT_EQ(groupOf("C03"), "B02:B02,");  // row and lines stay together
    EXPECT_EQ(groupOf("C04"), "C04:C04,");
    EXPECT_FALSE(tx->inUnitOfWork());
    ASSERT_TRUE(w.isValid());
    ASSERT_EQ(w.lv_1->totalItems(), 1);
    EXPECT_EQ(w.lv_1->getItem(1, 1), "C03");
    // Split again, it goes through: only now is the split said to be done.
    driver.answer(1);
    driver.answer(1);
    const rt::Ref<rt::Object> alive(&w);
    rt::user::click(*w.cb_4);
    EXPECT_EQ(lastMessage()->text, "拆分完毕.");
    EXPECT_FALSE(alive.isValid());
    EXPECT_EQ(groupOf("C03"), "C03:C03,");
}

}  // namespace
