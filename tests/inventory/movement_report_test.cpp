// The goods movement query: goods-out movements of the period by kind and item name, "全部" for all,
// typed text matched as it stands.
#include "inventory/w_goods_sale_out_search.h"
#include "inventory/w_pick_report.h"
#include "tests/inventory/goods_fixture.h"

namespace goodstest {
namespace {

using inventory::w_goods_sale_out_search;

class MovementTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        exec("insert into goods (\"商品编号\", \"商品名称\") values ('M1', '可乐'), ('M2', '雪碧')");
        auto out = openWindow<inventory::w_stock_document>("w_goods_sale_out");
        for (auto [code, kind, qty] : {std::tuple{"M1", "销售", "2"}, {"M1", "退货", "1"}, {"M2", "销售", "5"}}) {
            type(*out->dw_1, "商品编号", code);
            type(*out->dw_1, "出库类型", kind);
            type(*out->dw_1, "商品数量", qty);
            click(*out->cb_3);
        }
        rt::close(*out);
    }
};

TEST_F(MovementTest, ByKindAndItemOrAll) {
    auto w = openWindow<w_goods_sale_out_search>("w_goods_sale_out_search");
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(w->dw_1->RowCount(), 3);
    // The kind picked by typing its beginning and Enter (the pick list's own commit).
    rt::user::type(*w->sle_收银员, "退");
    w->sle_收银员->triggerEvent("modified");
    EXPECT_EQ(w->sle_收银员->text(), "退货");
    rt::user::key(*w, rt::KeyF4);
    ASSERT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "商品数量"), rt::Decimal(1));
    w->sle_收银员->setText("销售");
    w->sle_商品类别->setText("雪碧");
    rt::user::key(*w, rt::KeyF4);
    ASSERT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_EQ(w->dw_1->GetItemString(1, "商品编号"), "M2");
    // A typed wildcard is a character like any other; "全部 " with a space is no "全部".
    w->sle_商品类别->setText("%");
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(lastMessage()->title, inventory::kNoDataTitle);
    EXPECT_EQ(lastText(), inventory::kNoData);
    w->sle_商品类别->setText("全部 ");
    rt::user::key(*w, rt::KeyF4);
    EXPECT_EQ(lastText(), inventory::kNoData);
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    rt::user::key(*w, rt::KeyF5);
    EXPECT_EQ(lastText(), inventory::kNothingToPrint);
}

}  // namespace
}  // namespace goodstest
