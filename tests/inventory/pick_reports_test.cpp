// The pick-list reports of the goods side: goods-in of one goods over a period, and its sales picked by
// name or by barcode and name; the goods menu's items that open the goods queries.
#include "inventory/w_pick_report.h"
#include "runtime/core/menu.h"
#include "tests/inventory/goods_fixture.h"

namespace goodstest {
namespace {

class PickReportTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        exec("insert into goods (\"商品编号\", \"商品名称\", \"商品条码\") values ('K1', '可乐', '690001')");
        exec("insert into goods (\"商品编号\", \"商品名称\", \"商品条码\") values ('K2', '可可', '690002')");
        exec("insert into member_consumption_line (id, bianhao, name, shu, jine, zk_jine, b_3) values "
             "('1', 'K1', '可乐', 20000, 50000, 50000, datetime('now', 'localtime'))");
        exec("insert into member_consumption_line (id, bianhao, name, shu, jine, zk_jine, b_3) values "
             "('2', 'K1', '可乐', 10000, 25000, 20000, datetime('now', 'localtime'))");
    }
};

TEST_F(PickReportTest, SalesOfOneGoodsByNameOrByBarcodeAndName) {
    auto w = openWindow<inventory::w_pick_report>("w_goods_simple_search_totile");
    // Typing the beginning and Enter leaves the barcode and name in the box; the report finds the sales.
    rt::user::type(*w->sle_1, "可乐");
    w->ue_key_down(rt::KeyEnter);
    EXPECT_EQ(w->sle_1->text(), "690001 可乐");
    rt::user::key(*w, rt::KeyF4);
    ASSERT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "shu"), rt::Decimal(3));
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "jine"), rt::Decimal::fromText("7.50"));
    // A click on a row leaves the name; the report accepts it too.
    w->dw_2->triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(1L)});  // 可乐
    EXPECT_EQ(w->sle_1->text(), "可乐");
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(w->dw_1->RowCount(), 1);
    // Nothing sold of the other goods.
    w->sle_1->setText("可可");
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(lastText(), inventory::kNoData);
    // A blank box is refused.
    w->sle_1->setText("  ");
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(lastText(), "请选择商品名称");
}

// The goods drop-down of the main menu opens the goods queries, each after its operation-log line: the
// goods-out query, both sales reports of one goods item and the goods categories and discount rates.
TEST_F(PickReportTest, TheGoodsMenuOpensTheGoodsQueries) {
    corefun::globals().gs_operator_name = "op1";
    auto menu = rt::createObject<rt::Menu>("m_main");
    ASSERT_TRUE(menu);
    struct Item {
        const char *name, *text, *window, *title;
    };
    const Item items[] = {
        {"m_商品出库查询（Ｄ）", "商品出库查询（Ｄ）", "w_goods_sale_out_search", "销售商品进退货查询"},
        {"m_单个商品销售汇总（i）", "单个商品销售汇总（I）", "w_goods_sale_store_search", "单个商品的销售汇总"},
        {"m_商品名称销售汇总（j）", "商品名称销售汇总（J）", "w_goods_simple_search_totile", "单个商品的销售汇总"},
        {"m_商品类别（l）", "商品类别（L）", "w_goods_basic_type", nullptr},
        {"m_商品折扣率（m）", "商品折扣率（M）", "w_goods_sales_zhekou", nullptr}};
    long long logged = 0;
    for (const Item& it : items) {
        rt::Menu* item = menu->findItem(it.name);
        ASSERT_NE(item, nullptr) << it.name;
        EXPECT_EQ(item->text(), it.text);
        EXPECT_EQ(item->parentMenu()->text(), "［商品管理］");
        rt::user::choose(*item);
        rt::Window* w = application.findWindow(it.window);
        ASSERT_NE(w, nullptr) << it.window;
        if (it.title) {
            EXPECT_EQ(w->title(), it.title);
        }
        EXPECT_EQ(count("select count(*) from operation_log where \"操作员\" = 'op1'"), ++logged);
    }
}

TEST_F(PickReportTest, GoodsInOfOneGoodsOverThePeriod) {
    auto in = openWindow<inventory::w_stock_document>("w_goods_sale_login");
    type(*in->dw_1, "商品编号", "K2");
    type(*in->dw_1, "商品数量", "6");
    click(*in->cb_3);
    rt::close(*in);
    auto w = openWindow<inventory::w_pick_report>("w_goods_sale_login_search");
    // The goods-in list is headed by its own title, not the sales summary's.
    EXPECT_EQ(w->st_3->text(), "商品进货查询");
    w->sle_1->setText("可可");
    rt::user::key(*w, rt::KeyF4);
    ASSERT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "商品数量"), rt::Decimal(6));
    // The list jumps to the first name beginning with what is typed, and never narrows.
    rt::user::type(*w->sle_1, "可");
    EXPECT_EQ(w->dw_2->RowCount(), 2);
    EXPECT_EQ(w->dw_2->GetItemString(w->dw_2->GetRow(), "项目名称").rfind("可", 0), 0u);
    rt::user::type(*w->sle_1, "无");
    EXPECT_EQ(w->dw_2->GetRow(), 1);
    EXPECT_FALSE(w->dw_2->IsSelected(1));
}

}  // namespace
}  // namespace goodstest
