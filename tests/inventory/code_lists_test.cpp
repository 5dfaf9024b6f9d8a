// Goods categories, discount rates and suppliers.
#include "inventory/w_basic_hongfe_app.h"
#include "inventory/w_basic_hongfe_brow.h"
#include "tests/inventory/goods_fixture.h"
#include "widgets/w_code_table.h"

namespace goodstest {
namespace {

using widgets::w_code_table;

// Takes both code tables through the same steps. The stored row count goes from 1, still 1 after
// the refused duplicate, to 2 with the corrected name and back to 1 after the delete.
TEST_F(GoodsTest, CategoriesAndDiscountRatesKeepCodesAndNamesUnique) {
    struct Case {
        const char* cls;
        const char* table;
        const char* nameTaken;
        const char* codeEmpty;
    } cases[] = {
        {"w_goods_basic_type", "goods_category", "请不要输入相同的商品名称!.....", "编号不能为空，请填写<编号>再保存!....."},
        {"w_goods_sales_zhekou", "goods_discount", "请不要输入相同的商品折扣率!.....",
         "商品折扣编号不能为空，请填写<商品折扣编号>再保存!....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        auto w = openWindow<w_code_table>(c.cls);
        EXPECT_EQ(w->dw_1->RowCount(), 0);
        click(*w->cb_1);
        // The column names come from the grid's definition, where index 0 is the code and 1 the
        // name, so the loop needs no names per table. Only the name is filled in here, which makes
        // the save stop at the empty code.
        type(*w->dw_1, w->dw_1->definition().columns[1].name(), "甲");
        click(*w->cb_4);
        EXPECT_EQ(lastText(), c.codeEmpty);
        w->dw_1->SetColumn(1);
        type(*w->dw_1, w->dw_1->definition().columns[0].name(), "01");
        click(*w->cb_4);
        EXPECT_EQ(lastText(), "数据保存成功！");
        // The stored row's name edited: its own code does not count against it.
        type(*w->dw_1, w->dw_1->definition().columns[1].name(), "乙");
        click(*w->cb_4);
        EXPECT_EQ(lastText(), "数据保存成功！");
        // The new row has a fresh code, 02, but takes 乙, the name row 1 was just changed to. The
        // clash is therefore with the stored new name, not with the 甲 first saved.
        click(*w->cb_1);
        type(*w->dw_1, w->dw_1->definition().columns[0].name(), "02");
        type(*w->dw_1, w->dw_1->definition().columns[1].name(), "乙");
        click(*w->cb_4);
        EXPECT_EQ(lastText(), c.nameTaken);
        EXPECT_EQ(count(std::string("select count(*) from ") + c.table), 1);
        // The refused row is still in the grid, so changing its name is enough for the next save
        // to store it.
        type(*w->dw_1, w->dw_1->definition().columns[1].name(), "丙");
        click(*w->cb_4);
        EXPECT_EQ(count(std::string("select count(*) from ") + c.table), 2);
        // Delete asks; Yes writes at once.
        w->dw_1->SetRow(1);
        // The answer is queued before the click because the question is asked inside it. An answer
        // left unused would fail the test in TearDown.
        driver.answer(1);
        click(*w->cb_5);
        EXPECT_EQ(count(std::string("select count(*) from ") + c.table), 1);
        EXPECT_EQ(w->dw_1->RowCount(), 1);
        w->destroy();
    }
}

TEST_F(GoodsTest, SupplierAddedAndAmendedThroughTheEntryForm) {
    auto list = openWindow<inventory::w_basic_hongfe_brow>("w_basic_hongfe_brow");
    click(*list->cb_2);
    // The list opens the form itself, so the test finds it by class name. Each opening needs a new
    // lookup, as the earlier pointer is of no use once its form has closed.
    auto* form = dynamic_cast<inventory::w_basic_hongfe_app*>(application.findWindow("w_basic_hongfe_app"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->st_3->text(), "供应商资料录入");
    // Untouched: closes without a question.
    const std::size_t before = messageCount();
    // Compared with the count taken before the click, an equal count shows that no question was
    // asked. The same button does ask further down, once a field has been edited.
    click(*form->cb_2);
    EXPECT_EQ(application.findWindow("w_basic_hongfe_app"), nullptr);
    EXPECT_EQ(messageCount(), before);
    click(*list->cb_2);
    form = dynamic_cast<inventory::w_basic_hongfe_app*>(application.findWindow("w_basic_hongfe_app"));
    type(*form->dw_1, "bm", "H01");
    type(*form->dw_1, "供货商名称", "鲜果行");
    click(*form->cb_3);
    EXPECT_EQ(application.findWindow("w_basic_hongfe_app"), nullptr);
    ASSERT_EQ(list->dw_1->RowCount(), 1);  // the list was read again
    EXPECT_EQ(text("select \"供货商名称\" from supplier where bm = 'H01'"), "鲜果行");
    // Amend the current row's supplier; the close question's Yes saves.
    list->dw_1->SetRow(1);
    click(*list->cb_1);
    form = dynamic_cast<inventory::w_basic_hongfe_app*>(application.findWindow("w_basic_hongfe_app"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->st_3->text(), "供应商资料修改");
    EXPECT_EQ(form->dw_1->GetItemString(1, "供货商名称"), "鲜果行");
    // This edit is what makes closing ask; the 1 queued next answers Yes, and the changed contact
    // is then read back from the database.
    type(*form->dw_1, "联系人", "王");
    driver.answer(1);
    click(*form->cb_2);
    EXPECT_EQ(text("select \"联系人\" from supplier where bm = 'H01'"), "王");
    // A number already stored: the save fails, nothing is written and the form stays open.
    click(*list->cb_2);
    form = dynamic_cast<inventory::w_basic_hongfe_app*>(application.findWindow("w_basic_hongfe_app"));
    type(*form->dw_1, "bm", "H01");
    // The fixture reports driver failures as test failures unless this is set. It is turned on
    // only now, so the earlier steps are still held to the strict rule.
    expectFailures = true;
    click(*form->cb_3);
    EXPECT_EQ(lastText(), inventory::kSupplierSaveFailed);
    EXPECT_NE(application.findWindow("w_basic_hongfe_app"), nullptr);
    // The supplier stored first is still the only one, so the second H01 neither added a row nor
    // got in beside it.
    EXPECT_EQ(count("select count(*) from supplier"), 1);
}

}  // namespace
}  // namespace goodstest

namespace goodstest {
namespace {

TEST_F(GoodsTest, RedemptionGoodsTakeAClockIdAndUniqueNumbersAndNames) {
    // The same window class as the goods master, opened under another name, here works on
    // redemption_goods.
    auto w = openWindow<inventory::w_goods_basic>("w_goods_basic_duihuan");
    click(*w->cb_插入);
    type(*w->dw_1, "bianhao", "D1");
    type(*w->dw_1, "name", "杯子");
    type(*w->dw_1, "商品数量", "3");
    click(*w->cb_插入);  // two rows inserted within one hundredth still get two ids
    type(*w->dw_1, "bianhao", "D2");
    type(*w->dw_1, "name", "伞");
    // One save stores both inserted rows.
    click(*w->cb_保存);
    EXPECT_EQ(lastText(), "数据保存成功！");
    // Counting distinct ids catches a collision: two rows sharing an id would give 1. The length
    // condition also leaves out any id that is not 14 characters long.
    EXPECT_EQ(count("select count(distinct id) from redemption_goods where length(id) = 14"), 2);
    EXPECT_EQ(count("select count(*) from goods_points"), 2);  // the points rows follow the goods
    click(*w->cb_插入);
    type(*w->dw_1, "bianhao", "D3");
    // The number D3 is new and only the name repeats that of D1, so the refusal can come from the
    // name check alone; the count stays at 2.
    type(*w->dw_1, "name", "杯子");
    click(*w->cb_保存);
    EXPECT_EQ(lastText(), "请不要输入相同的名称!.....");
    EXPECT_EQ(count("select count(*) from redemption_goods"), 2);
}

}  // namespace
}  // namespace goodstest
