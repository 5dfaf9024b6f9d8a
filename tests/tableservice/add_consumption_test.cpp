// Adding consumption: the category and search filters over the items, the quantity and stock checks,
// the new lines' values, removal, and the save as one update and one commit.
#include "runtime/core/user.h"
#include "tableservice/w_customer_strart_sale.h"
#include "tests/tableservice/ts_fixture.h"

namespace {

using tableservice::w_customer_strart_sale;

class AddConsumptionTest : public tstest::TableTest {
protected:
    w_customer_strart_sale& openSale(const std::string& table) {
        auto w = rt::app().open("w_customer_strart_sale", rt::Parm(table));
        return *dynamic_cast<w_customer_strart_sale*>(w.get());
    }
    static std::vector<std::string> itemNames(w_customer_strart_sale& w) {
        std::vector<std::string> out;
        for (long r = 1; r <= w.dw_1->RowCount(); ++r) out.push_back(w.dw_1->GetItemString(r, "项目名称"));
        return out;
    }
    // Picks the listed item called `name` by a double-click on its row.
    void pick(w_customer_strart_sale& w, const std::string& name, const std::string& quantity) {
        w.em_1->setText(quantity);
        for (long r = 1; r <= w.dw_1->RowCount(); ++r)
            if (w.dw_1->GetItemString(r, "项目名称") == name) return clickRow(*w.dw_1, r, "doubleclicked");
        ADD_FAILURE() << name << " is not listed";
    }
};

TEST_F(AddConsumptionTest, CategoryAndSearchFiltersNarrowTheItems) {
    auto& w = openSale("A03");
    EXPECT_EQ(w.st_1->text(), "餐台名称:");
    EXPECT_EQ(w.st_6->text(), "A03");
    EXPECT_EQ(w.dw_2->GetItemString(1, 1), "全部");
    EXPECT_TRUE(w.dw_2->IsSelected(1));
    EXPECT_EQ(w.dw_1->RowCount(), count("select count(*) from consumption_item"));
    EXPECT_TRUE(w.sle_1->hasFocus());
    EXPECT_EQ(w.dw_3->RowCount(), 3);  // the table's stored lines

    w.sle_1->setText("x");
    w.dw_2->SetRow(3);  // 商品类
    EXPECT_EQ(w.sle_1->text(), "");
    EXPECT_TRUE(w.dw_2->IsSelected(3));
    EXPECT_FALSE(w.dw_2->IsSelected(1));
    EXPECT_EQ(itemNames(w), (std::vector<std::string>{"洗浴用品", "青岛啤酒", "可口可乐", "矿泉水", "中华香烟", "长城干红"}));

    // The search runs over every category, by pinyin code or part of the name, blanks ignored.
    struct Case {
        const char* typed;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"ZD", {"足底按摩"}},
        {"zd", {"足底按摩"}},  // letter case does not count
        {"tC", {"商务套餐", "家庭套餐"}},
        {" 按摩 ", {"足底按摩", "中式按摩"}},
        {"TC", {"商务套餐", "家庭套餐"}},
        {"无此项", {}},
        {"'or'1'='1", {}},  // typed quotes stay inside the pattern

    };
    for (const Case& c : cases) {
        rt::user::type(*w.sle_1, c.typed);
        EXPECT_EQ(itemNames(w), c.names) << c.typed;
    }
    EXPECT_TRUE(w.dw_2->IsSelected(3));
    rt::user::type(*w.sle_1, "");
    EXPECT_EQ(w.dw_1->RowCount(), count("select count(*) from consumption_item"));

    w.dw_2->SetRow(1);
    EXPECT_EQ(w.dw_1->RowCount(), count("select count(*) from consumption_item"));
}

TEST_F(AddConsumptionTest, QuantityAndStockChecks) {
    exec("update goods set 商品数量 = 50000 where 商品名称 = '可口可乐'");  // 5 on hand
    exec("update goods set 商品数量 = null where 商品名称 = '矿泉水'");
    exec("delete from goods where 商品名称 = '中华香烟'");
    auto& w = openSale("A07");
    const long before = w.dw_3->RowCount();
    for (const char* q : {"0", "-2", ""}) {
        driver.answer(1);
        pick(w, "米饭", q);
        EXPECT_EQ(lastMessage()->title, "错误:");
        EXPECT_EQ(lastMessage()->text, "增加消费项目的数量必须大于或等于1");
    }
    driver.answer(1);
    pick(w, "可口可乐", "6");
    EXPECT_EQ(lastMessage()->title, "提示:");
    EXPECT_EQ(lastMessage()->text, "产品库存不足不能销售!");
    driver.answer(1);
    pick(w, "中华香烟", "1");  // flagged, no goods row: stock 0
    EXPECT_EQ(lastMessage()->text, "产品库存不足不能销售!");
    EXPECT_EQ(w.dw_3->RowCount(), before);
    const std::size_t shown = messageCount();
    pick(w, "可口可乐", "5");  // equal to the stock passes
    pick(w, "可口可乐", "3");  // picks in the window are not counted against the stock
    pick(w, "可口可乐", "3");
    pick(w, "矿泉水", "9");    // a null stock is not checked
    pick(w, "足底按摩", "2");  // not stock-controlled
    EXPECT_EQ(messageCount(), shown);
    EXPECT_EQ(w.dw_3->RowCount(), before + 5);
    EXPECT_EQ(w.em_1->text(), "2");  // the quantity stays for the next pick
}

TEST_F(AddConsumptionTest, SavedLinesCarryTheTenValuesAndTheBillsGroup) {
    exec("update consumption_item set 单价 = 125000 where xmmc = '米饭'");  // 12.50
    // A07 is merged into A03's group: its new lines belong to that group too.
    exec("update bill set 餐台类型 = 'A03' where 主单餐台 = 'A07'");
    exec("update bill_item set 餐台类型 = 'A03' where 主单餐台 = 'A07'");
    auto& w = openSale("A07");
    pick(w, "米饭", "3");
    rt::user::type(*w.sle_1, "QDPJ");
    w.em_1->setText("2");
    rt::user::key(*w.sle_1, rt::KeyEnter);  // Enter picks the current item
    ASSERT_EQ(w.dw_3->RowCount(), 4);
    EXPECT_EQ(w.dw_3->GetRow(), 4);
    driver.answer(1);
    const rt::Ref<rt::Object> alive(&w);  // `w` itself is gone once the window closes
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastMessage()->title, "信息:");
    EXPECT_EQ(lastMessage()->text, "增加消费完成!");
    EXPECT_FALSE(alive.isValid());
    EXPECT_FALSE(tx->inUnitOfWork());
    const auto lines = rows(
        "select 餐台编号, 项目类别, 消费项目, 单价, 数量, 总金, 主单餐台, 操作员, 服务员, 项目编码, 餐台类型, 包厢类型, "
        "消费结束时间 is null from bill_item where 餐台编号 = 'A07' and id > (select max(id) - 2 from bill_item) order by id");
    EXPECT_EQ(lines, (std::vector<std::string>{"A07|03|米饭|12.50|3|37.50|A07|admin|admin|3001|A03|大厅|1",
                                               "A07|02|青岛啤酒|8.00|2|16.00|A07|admin|admin|2001|A03|大厅|1"}));
    EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 = 'A07' and 消费开始时间 is not null"), 4);
}

TEST_F(AddConsumptionTest, RemovingAStoredLineDeletesItAtTheSaveAndClosingWritesNothing) {
    auto& w = openSale("A03");
    pick(w, "米饭", "1");
    w.dw_3->SetRow(1);
    clickRow(*w.dw_3, 1, "doubleclicked");
    EXPECT_EQ(w.dw_3->RowCount(), 3);
    rt::user::click(*w.cb_2);  // close: nothing written
    EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 = 'A03'"), 3);

    auto& again = openSale("A03");
    const std::string first = again.dw_3->GetItemString(1, "消费项目");
    again.dw_3->SetRow(1);
    clickRow(*again.dw_3, 1, "doubleclicked");
    driver.answer(1);
    rt::user::click(*again.cb_1);
    EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 = 'A03'"), 2);
    EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 = 'A03' and 消费项目 = ?", {rt::Value(first)}), 0);
}

TEST_F(AddConsumptionTest, AnEmptyListOrAFailedSaveWritesNothing) {
    auto& empty = openSale("A01");
    driver.answer(1);
    rt::user::click(*empty.cb_1);
    EXPECT_EQ(lastMessage()->text, "您还没有选择要增加的消费项目!");
    EXPECT_TRUE(empty.isValid());
    rt::user::click(*empty.cb_2);

    auto& w = openSale("A03");
    pick(w, "米饭", "1");
    pick(w, "宫保鸡丁", "2");
    const auto before = billState();
    tx->failNthStatement(3, SQLITE_IOERR);  // the second insert of the update (after the read of the bill)
    driver.answer(1);  // the grid's own database message, nothing more
    driver.answer(1);
    rt::user::click(*w.cb_1);
    EXPECT_EQ(driver.messages()[driver.messages().size() - 2].title, "警告");
    EXPECT_EQ(lastMessage()->title, "提示:");
    EXPECT_EQ(lastMessage()->text, "增加消费项目失败!");
    EXPECT_TRUE(w.isValid());
    EXPECT_EQ(w.dw_3->RowCount(), 5);
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(billState(), before);
    // The operator saves again once the fault has passed.
    driver.answer(1);
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastMessage()->text, "增加消费完成!");
    EXPECT_EQ(count("select count(*) from bill_item where 餐台编号 = 'A03'"), 5);
}

}  // namespace
