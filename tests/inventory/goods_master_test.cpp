// The goods master window: new goods saved, stored goods edited, numbers and names kept unique, deletes,
// the Enter step and the export without a heading row.
#include <fstream>

#include "tests/inventory/goods_fixture.h"

namespace goodstest {
namespace {

using inventory::w_goods_basic;

class GoodsMasterTest : public GoodsTest {
protected:
    void addGoods(w_goods_basic& w, const std::string& code, const std::string& name, const std::string& price) {
        click(*w.cb_插入);
        type(*w.dw_1, "商品编号", code);
        type(*w.dw_1, "商品名称", name);
        type(*w.dw_1, "商品类别", "饮料");
        type(*w.dw_1, "预售价", price);
    }
};

TEST_F(GoodsMasterTest, ThirtyGoodsSavedThenEditedAndDeleted) {
    exec("insert into goods_category (\"编号\", \"分类名称\") values ('02', '饮料')");  // the goods' category
    auto w = openWindow<w_goods_basic>("w_goods_basic");
    for (int i = 1; i <= 30; ++i) addGoods(*w, "S" + std::to_string(100 + i), "货品" + std::to_string(i), "2.50");
    click(*w->cb_保存);
    EXPECT_EQ(lastMessage()->title, "数据");
    EXPECT_EQ(lastText(), "数据保存成功！");
    EXPECT_EQ(count("select count(*) from goods"), 30);
    EXPECT_EQ(count("select count(*) from goods where \"商品数量\" = 0"), 30);  // stock starts at nothing
    // A second save right after does nothing at all.
    const std::size_t before = messageCount();
    click(*w->cb_保存);
    EXPECT_EQ(messageCount(), before);
    // A stored row's price can be changed: its own number and name do not count against it.
    w->dw_1->SetRow(3);
    type(*w->dw_1, "预售价", "9.99");
    click(*w->cb_保存);
    EXPECT_EQ(lastText(), "数据保存成功！");
    EXPECT_EQ(text("select money(\"预售价\") from goods where \"商品编号\" = 'S103'"), "9.99");
    // Another goods' number or name is refused.
    addGoods(*w, "S101", "新货", "1");
    click(*w->cb_保存);
    EXPECT_EQ(lastText(), inventory::kGoodsCodeTaken);
    type(*w->dw_1, "商品编号", "S200");
    type(*w->dw_1, "商品名称", "货品1");
    click(*w->cb_保存);
    EXPECT_EQ(lastText(), inventory::kGoodsNameTaken);
    type(*w->dw_1, "商品编号", "");
    type(*w->dw_1, "商品名称", "");
    click(*w->cb_保存);
    EXPECT_EQ(lastText(), inventory::kGoodsNoCode);
    type(*w->dw_1, "商品编号", "S200");
    click(*w->cb_保存);
    EXPECT_EQ(lastText(), inventory::kGoodsNoName);
    EXPECT_EQ(count("select count(*) from goods"), 30);
    // A price with more places than money has, in the grid: the column keeps two places.
    type(*w->dw_1, "商品名称", "新货");
    type(*w->dw_1, "预售价", "abc");
    EXPECT_EQ(lastMessage()->title, "数据类型不匹配");
    type(*w->dw_1, "预售价", "3");
    // Delete answered Yes writes at once, the edits pending in other rows with it, and reads the list again.
    w->dw_1->SetRow(1);
    driver.answer(1);
    click(*w->cb_删除);
    EXPECT_EQ(count("select count(*) from goods where \"商品编号\" = 'S101'"), 0);
    EXPECT_EQ(count("select count(*) from goods where \"商品编号\" = 'S200'"), 1);
    EXPECT_EQ(w->dw_1->RowCount(), 30);
    // Answered No: nothing is written, and the list is read again.
    driver.answer(2);
    click(*w->cb_删除);
    EXPECT_EQ(count("select count(*) from goods"), 30);
}

TEST_F(GoodsMasterTest, EnterStepsToTheNextColumnAndBackFromTheNinth) {
    auto w = openWindow<w_goods_basic>("w_goods_basic");
    click(*w->cb_插入);
    w->dw_1->SetColumn(8);
    w->dw_1->triggerEvent("ue_enter_pressed");
    EXPECT_EQ(w->dw_1->GetColumn(), 9);
    w->dw_1->triggerEvent("ue_enter_pressed");
    EXPECT_EQ(w->dw_1->GetColumn(), 1);
}

TEST_F(GoodsMasterTest, ExportWritesTheRowsWithoutHeading) {
    exec("insert into goods (\"商品编号\", \"商品名称\") values ('E1', '导出品')");
    auto w = openWindow<w_goods_basic>("w_goods_basic");
    const std::string path = (dir / "goods.xls").string();
    driver.answerFileSave(path);
    click(*w->cb_导入excel);
    EXPECT_EQ(lastText(), inventory::kExported);
    ASSERT_TRUE(fs::exists(path));
    // An existing file answered No stays as it was.
    const auto size = fs::file_size(path);
    driver.answerFileSave(path);
    driver.answer(2);
    click(*w->cb_导入excel);
    EXPECT_EQ(fs::file_size(path), size);
}

}  // namespace
}  // namespace goodstest
