// Thirty goods entered in the goods master, received and issued through the stock documents: the stock
// on hand, the document lists and the negative-stock list agree with a ledger kept by hand.
#include <map>

#include "inventory/w_goods_basic_login.h"
#include "inventory/w_goods_basic_out.h"
#include "inventory/w_goods_negative_storage.h"
#include "search/w_dw_filter.h"
#include "tests/inventory/goods_fixture.h"

namespace goodstest {
namespace {

TEST_F(GoodsTest, StockAgreesWithAHandKeptLedger) {
    auto master = openWindow<inventory::w_goods_basic>("w_goods_basic");
    for (int i = 1; i <= 30; ++i) {
        click(*master->cb_插入);
        type(*master->dw_1, "商品编号", "L" + std::to_string(100 + i));
        type(*master->dw_1, "商品名称", "账品" + std::to_string(i));
    }
    click(*master->cb_保存);
    ASSERT_EQ(count("select count(*) from goods"), 30);

    std::map<std::string, rt::Decimal> ledger;
    auto in = openWindow<inventory::w_stock_document>("w_goods_sale_login");
    auto out = openWindow<inventory::w_stock_document>("w_goods_sale_out");
    auto move = [&](inventory::w_stock_document& w, int item, const char* qty, int sign) {
        const std::string code = "L" + std::to_string(100 + item);
        type(*w.dw_1, "商品编号", code);
        if (sign < 0) type(*w.dw_1, "出库类型", "领用");
        type(*w.dw_1, "商品数量", qty);
        type(*w.dw_1, "进货价格", "1.10");
        click(*w.cb_3);
        ASSERT_EQ(lastText(), "数据保存成功！");
        ledger[code] += sign > 0 ? rt::Decimal::fromText(qty) : -rt::Decimal::fromText(qty);
    };
    for (int i = 1; i <= 30; ++i) move(*in, i, i % 3 == 0 ? "0.75" : "10", +1);
    for (int i = 1; i <= 30; i += 2) move(*out, i, "4.5", -1);
    move(*out, 3, "1", -1);   // 0.75 - 4.5 - 1 below zero
    move(*out, 30, "2", -1);  // 0.75 - 2 below zero
    move(*in, 30, "0.25", +1);

    for (int i = 1; i <= 30; ++i) {
        const std::string code = "L" + std::to_string(100 + i);
        EXPECT_EQ(stock(code), ledger[code]) << code;
    }
    // The document lists hold every document.
    auto inList = openWindow<inventory::w_goods_basic_login>("w_goods_basic_login");
    auto outList = openWindow<inventory::w_goods_basic_out>("w_goods_basic_out");
    EXPECT_EQ(inList->dw_1->RowCount(), 31);
    EXPECT_EQ(outList->dw_1->RowCount(), 17);
    // The negative-stock list shows exactly the goods the ledger has below zero.
    auto neg = openWindow<inventory::w_goods_negative_storage>("w_goods_negative_storage");
    std::vector<std::string> below;
    for (const auto& [code, q] : ledger)
        if (q < rt::Decimal(0)) below.push_back(code);
    ASSERT_EQ(neg->dw_1->RowCount(), static_cast<long>(below.size()));
    for (long r = 1; r <= neg->dw_1->RowCount(); ++r) {
        EXPECT_EQ(neg->dw_1->GetItemString(r, "商品编号"), below[static_cast<std::size_t>(r - 1)]);
        EXPECT_EQ(neg->dw_1->GetItemDecimal(r, "商品数量"), ledger[below[static_cast<std::size_t>(r - 1)]]);
    }
    // Its query narrows through the filter window; a condition nothing meets shows every row again.
    driver.onModal("w_dw_filter", [&](rt::Window& f) {
        auto& filter = dynamic_cast<search::w_dw_filter&>(f);
        filter.dw_1->SetRow(1);
        filter.dw_1->SetColumn("s_field");
        filter.dw_1->SetText("c商品编号");  // a text column, by name
        filter.dw_1->SetColumn("s_value");
        filter.dw_1->SetText("无此编号");
        filter.dw_1->AcceptText();
        click(*filter.cb_1);
    });
    rt::user::key(*neg, rt::KeyF4);  // the query
    EXPECT_EQ(lastText(), inventory::kNothingFound);
    EXPECT_EQ(neg->dw_1->RowCount(), static_cast<long>(below.size()));
}

// The list's own print button lies over the inherited one from the first layout on, not where the design
// drew it before the inherited buttons moved to the window's corner.
TEST_F(GoodsTest, NegativeListPrintButtonCoversTheInheritedOne) {
    auto neg = openWindow<inventory::w_goods_negative_storage>("w_goods_negative_storage");
    rt::app().deliver([] { rt::app().processPosted(); });
    EXPECT_EQ(neg->cb_打印->x(), neg->uo_cb_3->x());
    EXPECT_EQ(neg->cb_打印->y(), neg->uo_cb_3->y());
    rt::user::resizeWindow(*neg, neg->width() + 400, neg->height() + 300);
    EXPECT_EQ(neg->cb_打印->x(), neg->uo_cb_3->x());
    EXPECT_EQ(neg->cb_打印->y(), neg->uo_cb_3->y());
}

TEST_F(GoodsTest, NegativeListRefusesToPrintNothing) {
    auto neg = openWindow<inventory::w_goods_negative_storage>("w_goods_negative_storage");
    EXPECT_EQ(neg->dw_1->RowCount(), 0);
    click(*neg->cb_打印);
    EXPECT_EQ(lastMessage()->title, "提示");
    EXPECT_EQ(lastText(), "无打印数据");
}

}  // namespace
}  // namespace goodstest
