// Random sequences of goods-in and goods-out documents, saved through their windows, and of sales at the
// goods sales point (cash and card), keep every goods item's stock equal to the sum of its documents; a
// failure injected at any statement of a save changes nothing at all.
#include <sqlite3.h>

#include <random>

#include "inventory/stock_documents.h"
#include "runtime/sql/password.h"
#include "tests/card_sales/pos_fixture.h"
#include "tests/inventory/goods_fixture.h"

namespace goodstest {
namespace {

using inventory::w_stock_document;

class StockPropertyTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        for (int i = 1; i <= 5; ++i)
            exec("insert into goods (\"商品编号\", \"商品名称\") values (?, ?)",
                 {rt::Value("P" + std::to_string(i)), rt::Value("货" + std::to_string(i))});
    }
    // What the database holds, to compare before and after a failed save.
    std::string snapshot() {
        return text("select group_concat(x, '|') from (select \"商品编号\" || '=' || \"商品数量\" as x from goods "
                    "union all select 'seq ' || kind || last_no from stock_doc_sequence "
                    "union all select 'in ' || \"进货编号\" from stock_in union all select 'out ' || \"出库编号\" from stock_out)");
    }
    void expectLedger() {
        for (int i = 1; i <= 5; ++i) {
            const std::string code = "P" + std::to_string(i);
            EXPECT_EQ(stock(code), inventory::ledgerStock(*tx, code)) << code;
        }
    }
    static std::string decimalText(std::mt19937& rng) {
        const long cents = std::uniform_int_distribution<long>(1, 9999)(rng);
        return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    }
    void typeDocument(w_stock_document& w, const std::string& code, const std::string& qty, const std::string& price) {
        type(*w.dw_1, "商品编号", code);
        if (w.dw_1->columnNumber("出库类型") > 0) type(*w.dw_1, "出库类型", "领用");
        type(*w.dw_1, "商品数量", qty);
        type(*w.dw_1, "进货价格", price);
    }
    long long documents() { return count("select (select count(*) from stock_in) + (select count(*) from stock_out)"); }
};

TEST_F(StockPropertyTest, RandomDocumentsKeepStockEqualToTheirSum) {
    auto in = openWindow<w_stock_document>("w_goods_sale_login");
    auto out = openWindow<w_stock_document>("w_goods_sale_out");
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        for (int step = 0; step < 40; ++step) {
            w_stock_document& w = (rng() % 2) ? *in : *out;
            const std::string code = "P" + std::to_string(1 + rng() % 5);
            typeDocument(w, code, decimalText(rng), decimalText(rng));
            const long long before = documents();
            click(*w.cb_3);
            ASSERT_EQ(lastText(), inventory::kSaved) << "seed " << seed << " step " << step;
            ASSERT_EQ(documents(), before + 1);
        }
        expectLedger();
    }
    // Amounts are the products rounded to the cent, half away from zero (stored units: 100 to the cent;
    // the products here are positive).
    EXPECT_EQ(count("select count(*) from stock_in where \"进货金额\" <> (dmul(\"进货价格\", \"商品数量\") + 50) / 100 * 100"), 0);
    EXPECT_EQ(count("select count(*) from stock_out where \"出库金额\" <> (dmul(\"进货价格\", \"商品数量\") + 50) / 100 * 100"), 0);
}

TEST_F(StockPropertyTest, SalesAtTheSalesPointMoveStockAsGoodsOutDocuments) {
    card::registerSalesPointClasses();
    exec("insert into member_card (\"会员卡号\", \"会员姓名\", \"卡类型\", \"卡状态\", \"卡余额\", \"卡积分\", \"卡密码\") "
         "values ('20000001', '钱七', '储值卡', '启用', ?, 0, ?)",
         {rt::Value(rt::Decimal(1000000)), rt::Value(rt::hashPassword("246"))});
    auto in = openWindow<w_stock_document>("w_goods_sale_login");
    auto out = openWindow<w_stock_document>("w_goods_sale_out");
    exec("update goods set \"预售价\" = ?", {rt::Value(rt::toDec("2.35"))});
    auto pos = openWindow<card::w_sales_pos>("w_sales_pos");
    int sales = 0, cardSales = 0;
    rt::Decimal charged(0);
    for (unsigned seed = 11; seed <= 13; ++seed) {
        std::mt19937 rng(seed);
        for (int step = 0; step < 30; ++step) {
            const unsigned kind = rng() % 4;
            const std::string code = "P" + std::to_string(1 + rng() % 5);
            if (kind < 2) {
                w_stock_document& w = kind == 0 ? *in : *out;
                typeDocument(w, code, decimalText(rng), decimalText(rng));
                click(*w.cb_3);
                ASSERT_EQ(lastText(), inventory::kSaved) << "seed " << seed << " step " << step;
                continue;
            }
            // The picker sells only goods with a unit in stock.
            if (stock(code) < rt::Decimal(1)) continue;
            const bool byCard = kind == 3;
            if (byCard && !pos->rb_4->checked()) {
                rt::user::click(*pos->rb_4);
                rt::user::type(*pos->sle_1, "20000001");
                rt::user::key(*pos->sle_1, rt::KeyEnter);
            } else if (!byCard && !pos->rb_3->checked()) {
                rt::user::key(*pos->sle_3, '0');  // typing the money received frees the walk-in choice
                rt::user::click(*pos->rb_3);
            }
            const long long lines = count("select count(*) from member_consumption_line");
            postest::addLine(*pos, postest::PickBy::Code, code, decimalText(rng));
            if (rng() % 2) postest::addLine(*pos, postest::PickBy::Code, code, decimalText(rng));
            if (byCard) rt::user::type(*pos->sle_5, "246");
            const rt::Decimal due = pos->linesTotal().value_or(rt::Decimal(0));
            click(*pos->cb_1);  // the receipt question takes its default: no receipt
            ASSERT_GT(count("select count(*) from member_consumption_line"), lines) << "seed " << seed << " step " << step;
            ASSERT_EQ(pos->dw_1->RowCount(), 0);
            ++sales;
            if (byCard) {
                ++cardSales;
                charged += due;
            }
        }
        expectLedger();
    }
    EXPECT_GT(sales, 5);
    EXPECT_GT(cardSales, 2);
    // Every line sold is one goods-out document of the kind "销售" with the line's goods and quantity.
    EXPECT_EQ(count("select count(*) from member_consumption_line l join stock_out o on o.\"出库编号\" = l.id "
                    "and o.\"商品编号\" = l.bianhao and o.\"商品数量\" = l.shu and o.\"出库类型\" = '销售'"),
              count("select count(*) from member_consumption_line"));
    // The card paid exactly what its sales came to.
    EXPECT_EQ(rt::toDec(text("select money(\"累计消费金额\") from member_card where \"会员卡号\" = '20000001'")), charged);
}

TEST_F(StockPropertyTest, AFailureAtAnyStatementOfASaveChangesNothing) {
    for (const char* cls : {"w_goods_sale_login", "w_goods_sale_out"}) {
        SCOPED_TRACE(cls);
        auto w = openWindow<w_stock_document>(cls);
        int failures = 0, saves = 0;
        // Past the save's last statement the injected failure falls on reads after the commit or on nothing.
        for (int n = 1; n <= 30; ++n) {
            typeDocument(*w, "P2", "1.25", "3.10");
            const std::string before = snapshot();
            const long long docs = documents();
            tx->failNthStatement(n, SQLITE_IOERR);
            click(*w->cb_3);
            tx->failNthStatement(0, 0);
            EXPECT_FALSE(tx->inUnitOfWork());
            if (lastText() == inventory::kSaved) {
                ++saves;
                EXPECT_EQ(documents(), docs + 1) << "statement " << n;
                continue;
            }
            ++failures;
            EXPECT_EQ(snapshot(), before) << "failure at statement " << n;
            // The typed document stays on screen to be saved again.
            EXPECT_EQ(w->dw_1->GetItemString(1, "商品编号"), "P2");
            typeDocument(*w, "", "", "");
        }
        // the check, the goods' texts, the numbering, the sequence, the document, the stock, the commit
        EXPECT_GE(failures, 7);
        EXPECT_GE(saves, 1);
        expectLedger();
        w->destroy();
    }
    // Each save moved the stock by its 1.25 (the goods-out has a statement more, passing over the member
    // purchases' ids, so it may be saved once less).
    const long long ins = count("select count(*) from stock_in"), outs = count("select count(*) from stock_out");
    EXPECT_GE(ins, outs);
    EXPECT_EQ(stock("P2"), rt::Decimal::fromText("1.25") * rt::Decimal(ins - outs));
}

}  // namespace
}  // namespace goodstest
