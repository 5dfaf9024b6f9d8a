// The stock queries: the goods stock by name after stock documents, the redemption goods by name or all,
// the pick list following what is typed, and the refusals.
#include "inventory/w_pick_report.h"
#include "runtime/core/menu.h"
#include "stocklists/w_goods_basic_kucun_duihuan_search.h"
#include "stocklists/w_goods_basic_kucun_search.h"
#include "tests/inventory/goods_fixture.h"

namespace goodstest {
namespace {

class StockQueryTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        stocklists::registerClasses();
        int n = 0;
        for (const char* g : {"苹果汁", "苹果派", "橙汁"})
            exec("insert into goods (\"商品编号\", \"商品名称\") values (?, ?)",
                 {rt::Value("C" + std::to_string(++n)), rt::Value(g)});
    }
    void query(inventory::w_pick_report& w) { rt::user::key(w, rt::KeyF4); }
};

TEST_F(StockQueryTest, GoodsStockByNameAgreesWithTheDocuments) {
    auto in = openWindow<inventory::w_stock_document>("w_goods_sale_login");
    type(*in->dw_1, "商品编号", "C1");
    type(*in->dw_1, "商品数量", "12.5");
    click(*in->cb_3);
    rt::close(*in);
    auto out = openWindow<inventory::w_stock_document>("w_goods_sale_out");
    type(*out->dw_1, "商品编号", "C1");
    type(*out->dw_1, "出库类型", "领用");
    type(*out->dw_1, "商品数量", "0.75");
    click(*out->cb_3);
    rt::close(*out);

    auto w = openWindow<inventory::w_pick_report>("w_goods_basic_kucun_search");
    // Nothing picked: refused before anything else.
    query(*w);
    EXPECT_EQ(lastText(), "请选择商品名称");
    // Typing jumps the list to the first name beginning with the text; Enter takes it.
    rt::user::type(*w->sle_1, "苹果");
    EXPECT_EQ(w->dw_2->GetItemString(w->dw_2->GetRow(), "商品名称").rfind("苹果", 0), 0u);
    const std::string expected = w->dw_2->GetItemString(w->dw_2->GetRow(), "商品名称");
    w->ue_key_down(rt::KeyEnter);
    EXPECT_EQ(w->sle_1->text(), expected);
    EXPECT_FALSE(w->dw_2->visible());
    // The goods with the stock: 12.5 in, 0.75 out.
    w->sle_1->setText("苹果汁");
    query(*w);
    ASSERT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "商品数量"), rt::Decimal::fromText("11.75"));
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "商品数量"), inventory::ledgerStock(*tx, "C1"));
    // A name no goods has, or typed with a quote: nothing found, said after the notice closed. Enter keeps
    // the typed name; it is never swapped for the list's first name.
    for (const char* typed : {"无'此", "梨"}) {
        w->sle_1->setText("");
        rt::user::type(*w->sle_1, typed);
        w->ue_key_down(rt::KeyEnter);
        EXPECT_EQ(w->sle_1->text(), typed);
        query(*w);
        EXPECT_EQ(w->dw_1->RowCount(), 0) << typed;
        EXPECT_EQ(lastMessage()->title, inventory::kNoDataTitle);
        EXPECT_EQ(lastText(), inventory::kNoData);
        EXPECT_EQ(application.findWindow("w_message"), nullptr);
    }
    // Down from a typed name that matches nothing picks the row the user moved to.
    w->sle_1->setText("");
    rt::user::type(*w->sle_1, "梨");
    w->ue_key_down(rt::KeyDown);
    w->ue_key_down(rt::KeyEnter);
    EXPECT_EQ(w->sle_1->text(), w->dw_2->GetItemString(2, "商品名称"));
    rt::user::key(*w, rt::KeyF5);
    EXPECT_EQ(lastText(), inventory::kNothingToPrint);
}

// The goods drop-down of the main menu opens the goods stock query after its operation-log line.
TEST_F(StockQueryTest, TheGoodsMenuOpensTheStockQuery) {
    corefun::globals().gs_operator_name = "op1";
    auto menu = rt::createObject<rt::Menu>("m_main");
    ASSERT_TRUE(menu);
    rt::Menu* item = menu->findItem("m_商品库存查询（k）");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "商品库存查询（K）");
    EXPECT_EQ(item->parentMenu()->text(), "［商品管理］");
    rt::user::choose(*item);
    rt::Window* w = application.findWindow("w_goods_basic_kucun_search");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "商品库存查询");
    EXPECT_EQ(count("select count(*) from operation_log where \"操作员\" = 'op1'"), 1);
}

TEST_F(StockQueryTest, RedemptionGoodsStockByNameOrAll) {
    exec("insert into redemption_goods (id, bianhao, name, \"商品数量\") values ('1', 'R1', '杯子', 30000)");
    exec("insert into redemption_goods (id, bianhao, name, \"商品数量\") values ('2', 'R2', '伞', 10000)");
    auto w = openWindow<inventory::w_pick_report>("w_goods_basic_kucun_duihuan_search");
    EXPECT_EQ(w->dw_2->GetItemString(1, "name"), "全部");
    w->sle_1->setText("全部");
    query(*w);
    EXPECT_EQ(w->dw_1->RowCount(), 2);
    w->sle_1->setText("伞");
    query(*w);
    ASSERT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "商品数量"), rt::Decimal(1));
    w->sle_1->setText("%");  // matched as it stands
    query(*w);
    EXPECT_EQ(lastText(), inventory::kNoData);
}

}  // namespace
}  // namespace goodstest
