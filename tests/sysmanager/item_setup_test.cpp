// The consumption-item windows: the items list (pinyin initials while the name is typed, the code-table
// check of the current row, give-up and close) and the categories-and-items window (filters, the built-in
// protections, a category deleted with its items in one unit, the commission check).
#include "sm_fixture.h"

#include "database/invariants.h"
#include "sysmanager/w_sys_bargain_large_setting.h"
#include "sysmanager/w_sys_bargain_setting.h"
#include "sysmanager/w_sys_bargain_small_type_setting.h"

namespace smtest {
namespace {

class ItemSetupTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        exec("insert into item_category values ('06', '菜品类', null), ('07', '足浴类', '需要服务生')");
        exec("insert into consumption_item (xmbm, xmlb, xmmc, xmjp, 单价) values ('1001', '06', '宫保鸡丁', 'GBJD', 280000), "
             "('1002', '06', '米饭', 'MF', 20000), ('2001', '07', '足浴', 'ZY', 980000)");
    }
    static std::vector<std::string> codes(rt::dw::DataWindow& dw) {
        std::vector<std::string> out;
        for (long r = 1; r <= dw.RowCount(); ++r) out.push_back(dw.GetItemString(r, "xmbm"));
        return out;
    }
};

TEST_F(ItemSetupTest, ItemsListFillsPinyinAndChecksOnlyWhatChanged) {
    auto& w = open<sysmanager::w_sys_bargain_small_type_setting>("w_sys_bargain_small_type_setting");
    EXPECT_FALSE(w.cb_1->enabled());
    const long stored = rowOf(*w.dw_1, "项目编号", "1002");
    // a stored item renamed is saved (its own code does not count against it), its initials follow
    typeCell(*w.dw_1, stored, "项目名称", "白米饭");
    rt::app().deliver([&] {
        w.dw_1->triggerEvent("editchanged", {rt::Value(stored), rt::Value(3L), rt::Value("白米饭")});
    });
    EXPECT_EQ(w.dw_1->GetItemString(stored, "拼音码"), "BMF");
    EXPECT_TRUE(w.cb_1->enabled());
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "数据保存成功！");
    EXPECT_EQ(text("select xmmc || '/' || xmjp from consumption_item where xmbm = '1002'"), "白米饭/BMF");
    // a new item with a taken name is refused
    rt::user::click(*w.cb_4);
    const long added = w.dw_1->GetRow();
    typeCell(*w.dw_1, added, "项目编号", "1003");
    typeCell(*w.dw_1, added, "项目名称", "宫保鸡丁");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "请不要输入相同的项目名称!.....");
    // closing with the new row asks; give-up drops it
    driver.answer("no");
    rt::user::click(*w.cb_3);
    EXPECT_TRUE(isOpen("w_sys_bargain_small_type_setting"));
    driver.answer("yes");
    rt::user::click(*w.cb_2);
    EXPECT_EQ(rowOf(*w.dw_1, "项目编号", "1003"), 0);
    EXPECT_FALSE(w.cb_1->enabled());
}

// The items hold their category's code: the category table carries a new code to them and keeps a
// category that has items (saying why); the items list takes only a category that exists. The record rules
// hold after each.
TEST_F(ItemSetupTest, ItemsKeepACategoryThroughTheCategoryAndItemTables) {
    auto& cats = open<widgets::w_code_table>("w_sys_bargain_large_setting");
    typeCell(*cats.dw_1, rowOf(*cats.dw_1, "消费项目类别编号", "06"), "消费项目类别编号", "16");
    driver.answer("ok");
    rt::user::click(*cats.cb_4);
    EXPECT_EQ(lastText(), "数据保存成功！");
    EXPECT_EQ(rows("select xmbm, xmlb from consumption_item where xmbm > '1' order by 1"),
              (std::vector<std::string>{"1001|16", "1002|16", "2001|07"}));
    EXPECT_EQ(db::describe(db::brokenInvariants(database())), "");
    rt::app().deliver([&] { cats.dw_1->SetRow(rowOf(*cats.dw_1, "消费项目类别编号", "16")); });
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*cats.cb_5);
    EXPECT_EQ(lastText(), "<16>还有2个消费项目属于该类别,不能删除!");
    EXPECT_EQ(count("select count(*) from item_category where 消费项目类别编号 = '16'"), 1);
    EXPECT_EQ(count("select count(*) from consumption_item where xmlb = '16'"), 2);
    EXPECT_FALSE(tx->inUnitOfWork());
    rt::close(cats);

    auto& items = open<sysmanager::w_sys_bargain_small_type_setting>("w_sys_bargain_small_type_setting");
    rt::user::click(*items.cb_4);
    const long added = items.dw_1->GetRow();
    typeCell(*items.dw_1, added, "项目编号", "9002");
    typeCell(*items.dw_1, added, "项目类别", "99");
    typeCell(*items.dw_1, added, "项目名称", "测试");
    driver.answer("ok");
    rt::user::click(*items.cb_1);
    EXPECT_EQ(lastText(), "类别编号<99>不是已有的类别编号，请重新输入!");
    EXPECT_EQ(count("select count(*) from consumption_item where xmbm = '9002'"), 0);
    typeCell(*items.dw_1, added, "项目类别", "07");
    driver.answer("ok");
    rt::user::click(*items.cb_1);
    EXPECT_EQ(lastText(), "数据保存成功！");
    EXPECT_EQ(text("select xmlb from consumption_item where xmbm = '9002'"), "07");
    EXPECT_EQ(db::describe(db::brokenInvariants(database())), "");
}

TEST_F(ItemSetupTest, CategoriesAndItemsFilterDeleteAndCheckCommission) {
    auto& w = open<sysmanager::w_sys_bargain_setting>("w_sys_bargain_setting");
    EXPECT_EQ(w.ddplb_1->totalItems(), 8);  // seven categories and "所有商品"
    rt::user::select(*w.ddplb_1, w.ddplb_1->findItem("06"));
    EXPECT_EQ(codes(*w.dw_2), (std::vector<std::string>{"1001", "1002"}));
    rt::user::type(*w.sle_1, "z");
    EXPECT_EQ(codes(*w.dw_2), (std::vector<std::string>{"2001"}));
    EXPECT_EQ(w.ddplb_1->text(), "07");
    rt::user::type(*w.sle_1, "x' or '1'='1");
    EXPECT_EQ(w.dw_2->RowCount(), 0);
    rt::user::select(*w.ddplb_1, w.ddplb_1->findItem("所有商品"));
    EXPECT_EQ(w.dw_2->RowCount(), 4);

    // built-in category and item are refused by name
    clickRow(*w.dw_1, rowOf(*w.dw_1, "消费项目类别名称", "服务类"));
    driver.answer("ok");
    rt::user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "所要删除的商品类别是系统内置的不能删除.");
    clickRow(*w.dw_2, rowOf(*w.dw_2, "xmmc", "洗浴用品"));
    driver.answer("ok");
    rt::user::click(*w.cb_7);
    EXPECT_EQ(lastText(), "洗浴用品系统内设不能删除");

    // commission: only items of a category that needs a waiter
    clickRow(*w.dw_2, rowOf(*w.dw_2, "xmbm", "1001"));
    driver.answer("ok");
    rt::user::click(*w.cb_9);
    EXPECT_EQ(lastText(), "该商品项目不需要服务生不能设置提成.");
    clickRow(*w.dw_2, rowOf(*w.dw_2, "xmbm", "2001"));
    const auto before = messageCount();
    rt::user::click(*w.cb_9);
    EXPECT_EQ(messageCount(), before);

    // a category with items: the second delete fails, nothing is gone; then both go together
    clickRow(*w.dw_1, rowOf(*w.dw_1, "消费项目类别编号", "06"));
    tx->failNthStatement(3, 10);
    driver.answer("yes");
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_3);
    EXPECT_EQ(lastMessage()->title, "错误");
    EXPECT_EQ(count("select count(*) from consumption_item where xmlb = '06'"), 2);
    EXPECT_EQ(count("select count(*) from item_category where 消费项目类别编号 = '06'"), 1);
    driver.answer("yes");
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "数据删除保存成功.");
    EXPECT_EQ(count("select count(*) from consumption_item where xmlb = '06'"), 0);
    EXPECT_EQ(count("select count(*) from item_category where 消费项目类别编号 = '06'"), 0);
    EXPECT_LT(w.ddplb_1->findItem("06"), 1);
}

// 修改项目 (and a double click on an item) opens the item list on the chosen item, whether the list was closed
// or is open already; without a chosen item the button does nothing.
TEST_F(ItemSetupTest, ChangeItemOpensTheChosenItem) {
    auto& w = open<sysmanager::w_sys_bargain_setting>("w_sys_bargain_setting");
    rt::user::click(*w.cb_6);
    EXPECT_FALSE(isOpen("w_sys_bargain_small_type_setting"));
    for (const char* code : {"1002", "2001"}) {
        clickRow(*w.dw_2, rowOf(*w.dw_2, "xmbm", code));
        rt::user::click(*w.cb_6);
        auto* list = dynamic_cast<sysmanager::w_sys_bargain_small_type_setting*>(
            rt::app().findWindow("w_sys_bargain_small_type_setting"));
        ASSERT_NE(list, nullptr) << code;
        const long row = list->dw_1->GetRow();
        ASSERT_GT(row, 0) << code;
        EXPECT_EQ(list->dw_1->GetItemString(row, "项目编号"), code);
        EXPECT_TRUE(list->dw_1->IsSelected(row));
    }
    clickRow(*w.dw_2, rowOf(*w.dw_2, "xmbm", "1001"));
    rt::app().deliver([&] { w.dw_2->triggerEvent("doubleclicked", {rt::Value(0L), rt::Value(0L), rt::Value(1L)}); });
    auto* list = dynamic_cast<sysmanager::w_sys_bargain_small_type_setting*>(
        rt::app().findWindow("w_sys_bargain_small_type_setting"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dw_1->GetItemString(list->dw_1->GetRow(), "项目编号"), "1001");
}

}  // namespace
}  // namespace smtest
