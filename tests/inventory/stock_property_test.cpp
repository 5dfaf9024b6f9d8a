// Random sequences of goods-in and goods-out documents, saved through their windows, keep every goods
// item's stock equal to the sum of its documents; a failure injected at any statement of a save changes
// nothing at all.
#include <sqlite3.h>

#include <random>

#include "inventory/stock_documents.h"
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
    // Amounts are the exact products.
    EXPECT_EQ(count("select count(*) from stock_in where \"进货金额\" <> dmul(\"进货价格\", \"商品数量\")"), 0);
    EXPECT_EQ(count("select count(*) from stock_out where \"出库金额\" <> dmul(\"进货价格\", \"商品数量\")"), 0);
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
    EXPECT_EQ(count("select count(*) from stock_in"), count("select count(*) from stock_out"));
    EXPECT_EQ(stock("P2"), rt::Decimal(0));
}

}  // namespace
}  // namespace goodstest
