// Goods-in and goods-out documents through their windows: numbers, stock changes, refused input, the
// close question and the lists they reload.
#include <chrono>
#include <random>
#include <thread>

#include <sqlite3.h>

#include "card/consumption_records.h"
#include "inventory/stock_documents.h"
#include "inventory/w_goods_basic_login.h"
#include "inventory/w_goods_sale_login.h"
#include "inventory/w_goods_sale_out.h"
#include "inventory/w_stock_goods_picker.h"
#include "corefun/server_time.h"
#include "tests/inventory/goods_fixture.h"

namespace goodstest {
namespace {

using inventory::w_stock_document;

// The server's clock of these tests: a goods-in number is the server day's and its sequence starts again
// at midnight, so the day must not turn between the number a test expects and the one the window makes.
void fixedGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
    static const char kAt[] = "2026-06-15 10:00:00";
    sqlite3_result_text(ctx, kAt, static_cast<int>(sizeof kAt - 1), SQLITE_STATIC);
}

class StockDocumentTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        sqlite3_create_function_v2(corefun::sqlca().handle(), "getdate", 0, SQLITE_UTF8, nullptr, fixedGetdate,
                                   nullptr, nullptr, nullptr);
        for (int i = 1; i <= 3; ++i)
            exec("insert into goods (\"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\") values (?, ?, '饮料', '瓶')",
                 {rt::Value("G" + std::to_string(i)), rt::Value("商品" + std::to_string(i))});
    }
    // One document typed and saved in the window; the message it showed.
    std::string enter(w_stock_document& w, const std::string& code, const std::string& qty,
                      const std::string& price) {
        // A figure its column refuses is told as the cell is left: the document goes no further.
        auto typed = [&](const char* column, const std::string& t) {
            const std::size_t before = messageCount();
            type(*w.dw_1, column, t);
            return messageCount() == before;
        };
        if (!code.empty()) typed("商品编号", code);
        if (!code.empty() && w.dw_1->columnNumber("出库类型") > 0) typed("出库类型", "领用");
        if (!qty.empty() && !typed("商品数量", qty)) return lastText();
        if (!price.empty() && !typed("进货价格", price)) return lastText();
        const std::size_t before = messageCount();
        click(*w.cb_3);
        return messageCount() > before ? lastText() : std::string();
    }
    std::string today() {
        const rt::DateTime now = corefun::f_getdatetime();
        char b[8];
        std::snprintf(b, sizeof b, "%02d%02d%02d", now.date.year % 100, now.date.month, now.date.day);
        return b;
    }
};

TEST_F(StockDocumentTest, GoodsInRaisesStockAndNumbersFollowTheDay) {
    auto w = openWindow<w_stock_document>("w_goods_sale_login");
    EXPECT_EQ(w->st_3->text(), "商品进货录入");
    EXPECT_EQ(w->dw_1->GetItemString(1, "进货编号"), today() + "001");
    EXPECT_EQ(enter(*w, "G1", "2.5", "3.20"), "数据保存成功！");
    EXPECT_EQ(stock("G1"), rt::Decimal::fromText("2.5"));
    EXPECT_EQ(rt::Decimal::fromText(text("select money(\"进货金额\") from stock_in")), rt::Decimal(8));
    EXPECT_EQ(text("select \"商品名称\" from stock_in"), "商品1");  // the goods' own texts where none typed
    // The next document is prepared with the next number and its date (saved documents keep a date).
    EXPECT_EQ(w->dw_1->GetItemString(1, "进货编号"), today() + "002");
    EXPECT_FALSE(w->dw_1->GetItem(1, "入库时间").isNull());
    EXPECT_EQ(enter(*w, "G1", "1", "1"), "数据保存成功！");
    EXPECT_EQ(count("select count(*) from stock_in where \"入库时间\" is null"), 0);
    // A second press of save finds nothing to save and writes nothing.
    click(*w->cb_3);
    EXPECT_EQ(lastText(), inventory::kNoGoodsCodeIn);
    EXPECT_EQ(count("select count(*) from stock_in"), 2);
    EXPECT_EQ(stock("G1"), rt::Decimal::fromText("3.5"));
}

TEST_F(StockDocumentTest, SequencePastNineHundredNinetyNineKeepsGrowing) {
    exec("insert into stock_in (\"进货编号\", \"入库时间\", \"商品编号\") values (?, '2000-01-01', 'G1')",
         {rt::Value(today() + "999")});
    auto w = openWindow<w_stock_document>("w_goods_sale_login");
    EXPECT_EQ(w->dw_1->GetItemString(1, "进货编号"), today() + "1000");
    EXPECT_EQ(enter(*w, "G2", "1", "1"), "数据保存成功！");
    EXPECT_EQ(w->dw_1->GetItemString(1, "进货编号"), today() + "1001");
}

TEST_F(StockDocumentTest, GoodsOutMayGoNegativeAndShowsInTheNegativeList) {
    auto in = openWindow<w_stock_document>("w_goods_sale_login");
    EXPECT_EQ(enter(*in, "G2", "3", "2"), "数据保存成功！");
    rt::close(*in);
    auto out = openWindow<w_stock_document>("w_goods_sale_out");
    EXPECT_EQ(out->dw_1->GetItemString(1, "出库编号").size(), 14u);
    EXPECT_EQ(enter(*out, "G2", "5", "2"), "数据保存成功！");
    EXPECT_EQ(stock("G2"), rt::Decimal(-2));
    // Two saves within one hundredth of a second still get two numbers.
    EXPECT_EQ(enter(*out, "G3", "1", ""), "数据保存成功！");
    EXPECT_EQ(count("select count(distinct \"出库编号\") from stock_out"), 2);
    auto neg = rt::open("w_goods_negative_storage");
    auto* grid = dynamic_cast<rt::dw::DataWindow*>(neg->findControl("dw_1"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->GetItemString(1, "商品编号"), "G2");
    EXPECT_EQ(grid->GetItemDecimal(1, "商品数量"), rt::Decimal(-2));
    EXPECT_EQ(grid->GetItemString(2, "商品编号"), "G3");
}

// The document's writer checks the quantity itself, whichever window hands it over: a figure that is no
// quantity moves no stock and takes no number.
TEST_F(StockDocumentTest, TheWriterRefusesAQuantityThatIsNone) {
    for (const char* quantity : {"690123456789", "0", "-2", "1.005"}) {
        SCOPED_TRACE(quantity);
        inventory::StockLine line;
        line.goodsCode = "G1";
        line.outKind = "销售";
        line.quantity = rt::Value(rt::Decimal::fromText(quantity));
        line.price = rt::Value(rt::Decimal(2));
        line.when = corefun::f_getdatetime();
        std::string number;
        for (inventory::StockKind kind : {inventory::StockKind::In, inventory::StockKind::Out}) {
            rt::sql::UnitOfWork unit(corefun::sqlca());
            EXPECT_FALSE(inventory::writeStockDocument(corefun::sqlca(), kind, line, line.when, number));
            EXPECT_EQ(corefun::sqlca().SQLErrText, inventory::kBadQuantity);
            unit.rollback();
        }
    }
    EXPECT_EQ(count("select count(*) from stock_in") + count("select count(*) from stock_out"), 0);
    EXPECT_EQ(count("select count(*) from stock_doc_sequence"), 0);
    EXPECT_EQ(count("select count(*) from goods where \"商品数量\" <> 0"), 0);
}

// The stock moves as a document is saved, so its date is no later than the day it is saved: a late entry
// may be dated back, never ahead (a document dated ahead under today's number fell in no period holding
// the day its stock moved). The window's check and the writer's both refuse it, naming the field.
TEST_F(StockDocumentTest, ADateAfterTheSavingDayIsRefusedAnEarlierOneKept) {
    const rt::DateTime now{rt::Date{2026, 6, 15}, rt::Time{10, 0, 0}};
    struct Case {
        rt::DateTime when;
        bool refused;
    } cases[] = {
        {{rt::Date{2026, 6, 16}, rt::Time{}}, true},
        {{rt::Date{2099, 12, 31}, rt::Time{}}, true},
        {{rt::Date{2026, 6, 15}, rt::Time{23, 59, 59}}, false},  // later on the same day: that day still
        {{rt::Date{2026, 6, 15}, rt::Time{}}, false},
        {{rt::Date{2025, 12, 31}, rt::Time{}}, false},
    };
    int written = 0;
    for (const Case& c : cases) {
        for (inventory::StockKind kind : {inventory::StockKind::In, inventory::StockKind::Out}) {
            const std::string field = inventory::dateField(kind);
            SCOPED_TRACE(field + " " + rt::Value(c.when).toString());
            inventory::StockLine line;
            line.goodsCode = "G1";
            line.outKind = "领用";
            line.quantity = rt::Value(rt::Decimal(1));
            line.price = rt::Value(rt::Decimal(2));
            line.when = c.when;
            const std::string refusal = field + "不能晚于今天，请重新输入!";
            EXPECT_EQ(inventory::checkStockLine(corefun::sqlca(), kind, line, now), c.refused ? refusal : "");
            std::string number;
            rt::sql::UnitOfWork unit(corefun::sqlca());
            EXPECT_EQ(inventory::writeStockDocument(corefun::sqlca(), kind, line, now, number), !c.refused);
            if (c.refused) {
                EXPECT_EQ(corefun::sqlca().SQLErrText, refusal);
                unit.rollback();
                continue;
            }
            ASSERT_EQ(unit.commit(), 0);
            ++written;
        }
    }
    EXPECT_EQ(count("select count(*) from stock_in") + count("select count(*) from stock_out"), written);
    EXPECT_EQ(count("select count(*) from stock_in where \"入库时间\" >= '2026-06-16'") +
                  count("select count(*) from stock_out where \"出库时间\" >= '2026-06-16'"),
              0);
    EXPECT_EQ(count("select count(*) from stock_in where \"入库时间\" = '2025-12-31 00:00:00'"), 1);
    EXPECT_EQ(stock("G1"), rt::Decimal(0));  // as many in as out
}

// The sales point's goods-out numbers are its lines' ids and purchase ids in member_consumption_line, of the
// member purchases' form: a number a member purchase or a purchase line already holds is passed over (a
// sale's lines named by a member purchase's id were read as that purchase's lines, and the stock rule broke).
TEST_F(StockDocumentTest, AGoodsOutNumberPassesOverTheIdsOfMemberPurchases) {
    rt::DateTime at = corefun::f_getdatetime();
    at.time.microsecond = 0;
    char b[32];
    std::snprintf(b, sizeof b, "%02d%02d%02d%02d%02d%02d00", at.date.year % 100, at.date.month, at.date.day,
                  at.time.hour, at.time.minute, at.time.second);
    const std::string stamp = b;
    exec("insert into member_consumption (id) values (?)", {rt::Value(stamp)});
    exec("insert into member_consumption_line (id, id_2, bianhao, shu) values (?, ?, 'G1', 1)",
         {rt::Value(card::idAfter(stamp)), rt::Value(stamp)});
    inventory::StockLine line;
    line.goodsCode = "G1";
    line.outKind = "销售";
    line.quantity = rt::Value(rt::Decimal(1));
    line.when = at;
    std::string number;
    rt::sql::UnitOfWork unit(corefun::sqlca());
    ASSERT_TRUE(inventory::writeStockDocument(corefun::sqlca(), inventory::StockKind::Out, line, at, number))
        << corefun::sqlca().SQLErrText;
    ASSERT_EQ(unit.commit(), 0);
    EXPECT_EQ(number, card::idAfter(card::idAfter(stamp)));
    // And a purchase's id made by the clock passes over a stored goods-out number and the ids it is told of.
    EXPECT_EQ(card::freeConsumptionId(corefun::sqlca(), number), card::idAfter(number));
    EXPECT_EQ(card::freeConsumptionId(corefun::sqlca(), number, {card::idAfter(number)}),
              card::idAfter(card::idAfter(number)));
    EXPECT_EQ(card::idAfter("26121918235999"), "26121918236000");
}

// Every refused input has its message and writes nothing.
TEST_F(StockDocumentTest, BadInputIsRefusedAndWritesNothing) {
    struct Case {
        const char* code;
        const char* qty;
        const char* price;
        std::string message;
    } cases[] = {
        {"", "", "", inventory::kNoGoodsCodeIn},            // a document with no line
        {"G1", "", "2", inventory::kBadQuantity},            // no quantity
        {"G1", "-2", "2", inventory::kBadQuantity},          // negative
        {"G1", "0", "2", inventory::kBadQuantity},           // nothing
        {"G1", "1.125", "2", inventory::kBadQuantity},       // more places than kept
        {"G1", "1", "1.234", inventory::kBadPrice},          // a price with more places than money has
        {"G1", "1", "-1", inventory::kBadPrice},
        {"NOPE", "1", "1", inventory::kUnknownGoods},        // an unknown goods code
    };
    for (const char* cls : {"w_goods_sale_login", "w_goods_sale_out"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cls) + " " + c.code + "/" + c.qty + "/" + c.price);
            auto w = openWindow<w_stock_document>(cls);
            EXPECT_EQ(enter(*w, c.code, c.qty, c.price), c.message);
            w->destroy();
        }
    }
    // Letters in a number column: the grid refuses them with the column named.
    auto w = openWindow<w_stock_document>("w_goods_sale_login");
    type(*w->dw_1, "商品编号", "G1");
    type(*w->dw_1, "商品数量", "abc");
    EXPECT_EQ(lastMessage()->title, "数据类型不匹配");
    EXPECT_EQ(lastText(), "请在数据窗口第" + std::to_string(w->dw_1->columnNumber("商品数量")) + "列(商品数量)输入正确的格式!");
    EXPECT_EQ(count("select count(*) from stock_in"), 0);
    EXPECT_EQ(count("select count(*) from stock_out"), 0);
    EXPECT_EQ(count("select count(*) from stock_doc_sequence"), 0);
    EXPECT_EQ(count("select count(*) from goods where \"商品数量\" <> 0"), 0);
}

// A goods-out says what kind of going out it is; one without (or blank) is refused and writes nothing.
TEST_F(StockDocumentTest, AGoodsOutWithoutItsKindIsRefused) {
    auto w = openWindow<w_stock_document>("w_goods_sale_out");
    for (const char* kind : {"", "  "}) {
        SCOPED_TRACE(std::string("[") + kind + "]");
        type(*w->dw_1, "商品编号", "G1");
        if (*kind) type(*w->dw_1, "出库类型", kind);  // first none typed, then blanks
        type(*w->dw_1, "商品数量", "2");
        click(*w->cb_3);
        EXPECT_EQ(lastText(), inventory::kNoOutKind);
    }
    EXPECT_EQ(count("select count(*) from stock_out"), 0);
    EXPECT_EQ(stock("G1"), rt::Decimal(0));
    type(*w->dw_1, "出库类型", "领用");
    click(*w->cb_3);
    EXPECT_EQ(lastText(), "数据保存成功！");
    EXPECT_EQ(text("select \"出库类型\" from stock_out"), "领用");
}

TEST_F(StockDocumentTest, AmountFollowsQuantityAndPriceWhicheverChangesLast) {
    auto w = openWindow<w_stock_document>("w_goods_sale_out");
    type(*w->dw_1, "商品数量", "3");
    type(*w->dw_1, "进货价格", "1.50");
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "出库金额"), rt::Decimal::fromText("4.5"));
    type(*w->dw_1, "商品数量", "4");
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, "出库金额"), rt::Decimal(6));
}

// Amounts are money: shown and stored in cents, rounded half away from zero as the sales point rounds.
TEST_F(StockDocumentTest, AmountsAreCents) {
    for (const char* cls : {"w_goods_sale_login", "w_goods_sale_out"}) {
        SCOPED_TRACE(cls);
        const bool in = std::string(cls) == "w_goods_sale_login";
        const std::string amount = in ? "进货金额" : "出库金额", table = in ? "stock_in" : "stock_out";
        auto w = openWindow<w_stock_document>(cls);
        type(*w->dw_1, "商品编号", "G1");
        if (!in) type(*w->dw_1, "出库类型", "领用");
        type(*w->dw_1, "商品数量", "1.25");
        type(*w->dw_1, "进货价格", "0.33");
        EXPECT_EQ(w->dw_1->GetItemDecimal(1, amount), rt::Decimal::fromText("0.41"));
        click(*w->cb_3);
        EXPECT_EQ(lastText(), "数据保存成功！");
        EXPECT_EQ(enter(*w, "G1", "0.5", "0.25"), "数据保存成功！");  // 0.125 is 0.13
        EXPECT_EQ(text("select group_concat(money(\"" + amount + "\"), ' ') from (select \"" + amount + "\" from " +
                       table + " order by 1)"),
                  "0.13 0.41");
        w->destroy();
    }
}

// The number a document shows while it is typed is the one it is saved under; only when another save took
// that number meanwhile does it get the next, and two documents never share one.
TEST_F(StockDocumentTest, TheNumberShownIsTheOneSaved) {
    for (const char* cls : {"w_goods_sale_login", "w_goods_sale_out"}) {
        SCOPED_TRACE(cls);
        const bool in = std::string(cls) == "w_goods_sale_login";
        const std::string col = in ? "进货编号" : "出库编号", table = in ? "stock_in" : "stock_out";
        auto w = openWindow<w_stock_document>(cls);
        const std::string shown = w->dw_1->GetItemString(1, col);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the clock moves on while it is typed
        EXPECT_EQ(enter(*w, "G1", "1", "1"), "数据保存成功！");
        EXPECT_EQ(count("select count(*) from " + table + " where \"" + col + "\" = ?", {rt::Value(shown)}), 1);
        // Another workstation saves under the number this window shows: this save takes the next one.
        const std::string taken = w->dw_1->GetItemString(1, col);
        EXPECT_GT(taken, shown);
        exec("insert into " + table + " (\"" + col + "\", \"商品编号\") values (?, 'G2')", {rt::Value(taken)});
        EXPECT_EQ(enter(*w, "G1", "2", "1"), "数据保存成功！");
        EXPECT_EQ(count("select count(distinct \"" + col + "\") from " + table), 3);
        EXPECT_EQ(count("select count(*) from " + table + " where \"商品编号\" = 'G1' and \"商品数量\" = 20000 and \"" +
                        col + "\" > ?", {rt::Value(taken)}),
                  1);
        w->destroy();
    }
}

TEST_F(StockDocumentTest, CloseQuestion) {
    // Untouched: closes without asking.
    auto w = openWindow<w_stock_document>("w_goods_sale_login");
    const std::size_t before = messageCount();
    click(*w->cb_2);
    EXPECT_FALSE(w.isValid());
    EXPECT_EQ(messageCount(), before);
    // Typed, Cancel keeps it, No drops it.
    w = openWindow<w_stock_document>("w_goods_sale_login");
    type(*w->dw_1, "商品编号", "G1");
    driver.answer(3);
    click(*w->cb_2);
    EXPECT_TRUE(w.isValid());
    EXPECT_EQ(lastText(), inventory::kSaveQuestion);
    driver.answer(2);
    click(*w->cb_2);
    EXPECT_FALSE(w.isValid());
    EXPECT_EQ(count("select count(*) from stock_in"), 0);
    // Yes saves the document with its stock change; a refused save stays open.
    w = openWindow<w_stock_document>("w_goods_sale_login");
    type(*w->dw_1, "商品编号", "G1");
    driver.answer(1);
    click(*w->cb_2);
    EXPECT_TRUE(w.isValid());
    EXPECT_EQ(lastText(), inventory::kBadQuantity);
    type(*w->dw_1, "商品数量", "2");
    driver.answer(1);
    click(*w->cb_2);
    EXPECT_FALSE(w.isValid());
    EXPECT_EQ(stock("G1"), rt::Decimal(2));
}

TEST_F(StockDocumentTest, ListOpensEntryAndIsReloadedWhenTheEntryCloses) {
    auto list = openWindow<inventory::w_goods_basic_login>("w_goods_basic_login");
    EXPECT_EQ(list->dw_1->RowCount(), 0);
    click(*list->cb_1);
    auto* entry = dynamic_cast<w_stock_document*>(application.findWindow("w_goods_sale_login"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(enter(*entry, "G3", "7", "1"), "数据保存成功！");
    rt::close(*entry);
    EXPECT_EQ(list->dw_1->RowCount(), 1);
    EXPECT_EQ(list->dw_1->GetItemString(1, "商品编号"), "G3");
}

TEST_F(StockDocumentTest, PickerCopiesTheGoodsIntoTheDocument) {
    auto w = openWindow<w_stock_document>("w_goods_sale_out");
    click(*w->pb_1);
    auto* picker = dynamic_cast<inventory::w_stock_goods_picker*>(application.findWindow("w_find_cp_out"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->dw_1->RowCount(), 3);
    // The picker is an auto-size window: sized by the user, its list follows.
    EXPECT_TRUE(picker->resizable());
    const int listWidth = picker->dw_1->width();
    rt::user::resizeWindow(*picker, picker->workSpaceWidth() * 2, picker->workSpaceHeight());
    EXPECT_NEAR(picker->dw_1->width(), listWidth * 2, 8);
    picker->rb_2->setChecked(true);
    picker->sle_1->setText("品2");
    click(*picker->cb_1);
    ASSERT_EQ(picker->dw_1->RowCount(), 1);
    // An empty text is refused under the picker's title and keeps the last search's list.
    picker->sle_1->setText("");
    const std::size_t before = messageCount();
    click(*picker->cb_1);
    ASSERT_EQ(messageCount(), before + 1);
    EXPECT_EQ(lastText(), inventory::kNoGoodsFound);
    EXPECT_EQ(lastMessage()->title, picker->title());
    ASSERT_EQ(picker->dw_1->RowCount(), 1);
    EXPECT_EQ(picker->dw_1->GetItemString(1, "项目名称"), "商品2");
    picker->sle_1->setText("'%");  // matched literally: an empty list, no message and no broken filter
    click(*picker->cb_1);
    EXPECT_EQ(picker->dw_1->RowCount(), 0);
    EXPECT_EQ(messageCount(), before + 1);
    // By the name's pinyin initials ("商品" -> SP), typed in either case.
    click(*picker->rb_3);
    picker->sle_1->setText("sp");
    click(*picker->cb_1);
    EXPECT_EQ(picker->dw_1->RowCount(), 3);
    click(*picker->rb_2);
    picker->sle_1->setText("品2");
    click(*picker->cb_1);
    picker->dw_1->triggerEvent("doubleclicked", {rt::Value(0L), rt::Value(0L), rt::Value(1L)});
    EXPECT_EQ(application.findWindow("w_find_cp_out"), nullptr);
    EXPECT_EQ(w->dw_1->GetItemString(1, "商品编号"), "G2");
    EXPECT_EQ(w->dw_1->GetItemString(1, "商品单位"), "瓶");
}

}  // namespace
}  // namespace goodstest
