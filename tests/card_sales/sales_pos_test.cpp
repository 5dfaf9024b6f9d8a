// The goods sales point through its window: the card check's order and refusals, lines picked by code,
// name or pinyin initials with exact amounts, the settlement's change, a walk-in sale and a card sale
// stored whole in one unit (lines, goods-out documents, stock, charge, points) and cleared so a second
// save writes nothing, bad lines refused with nothing written, the receipt's bytes, and a failure at any
// statement of a sale changing nothing.
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "card/card_account.h"
#include "card/card_receipt.h"
#include "inventory/stock_documents.h"
#include "tests/card/member_card_fixture.h"
#include "tests/card_sales/pos_fixture.h"

namespace cardtest {
namespace {

using card::w_sales_pos;
using postest::PickBy;

class SalesPosTest : public MemberCardTest {
protected:
    void SetUp() override {
        MemberCardTest::SetUp();
        card::registerSalesPointClasses();
        exec("insert into goods (\"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", \"进货价格\", \"预售价\", "
             "\"商品数量\", \"折扣\") values "
             "('G1', '茶叶', '茶', '包', ?, ?, ?, ?), ('G2', '咖啡', '饮料', '杯', ?, ?, ?, ?), "
             "('G3', '50%糖', '调料', '袋', ?, ?, ?, ?)",
             {rt::Value(rt::toDec("6")), rt::Value(rt::toDec("12.50")), rt::Value(rt::Decimal(10)), rt::Value(rt::Decimal(1)),
              rt::Value(rt::toDec("4")), rt::Value(rt::Decimal(10)), rt::Value(rt::Decimal(5)), rt::Value(rt::toDec("0.8")),
              rt::Value(rt::toDec("1")), rt::Value(rt::toDec("3.30")), rt::Value(rt::Decimal(20)), rt::Value(rt::Decimal(1))});
        // The stock on hand came in through goods-in documents, so the stock equals its documents throughout.
        exec("insert into stock_in (\"进货编号\", \"商品编号\", \"商品数量\") select '00' || \"商品编号\", \"商品编号\", "
             "\"商品数量\" from goods");
        // One point per 10.00 from 50.00 on.
        exec("update points_setting set basis = '消费', switch_1 = 't', amount_1 = ?, amount_3 = ?",
             {rt::Value(rt::Decimal(50)), rt::Value(rt::Decimal(10))});
        exec("update print_setting set \"小票打印机\" = null");
    }
    w_sales_pos& window() { return open<w_sales_pos>("w_sales_pos"); }
    std::string stockOf(const std::string& code) {
        return text("select money(\"商品数量\") from goods where \"商品编号\" = ?", {rt::Value(code)});
    }
    // The member kind chosen, the card typed and accepted with Enter.
    void member(w_sales_pos& w, const std::string& card, int answers = 0) {
        user::click(*w.rb_4);
        enter(*w.sle_1, card, answers);
    }
    // Everything a sale writes, to compare before and after a refused or failed save.
    std::string snapshot() {
        return text("select group_concat(x, '|') from (select \"商品编号\" || '=' || \"商品数量\" as x from goods "
                    "union all select 'seq ' || kind || last_no from stock_doc_sequence "
                    "union all select 'out ' || \"出库编号\" from stock_out "
                    "union all select 'line ' || id from member_consumption_line "
                    "union all select 'card ' || \"会员卡号\" || \"卡余额\" || '/' || \"卡积分\" || '/' || "
                    "coalesce(\"累计消费金额\", '') || '/' || coalesce(\"卡密码\", '') from member_card)");
    }
    void save(w_sales_pos& w, const char* receipt = "no") {
        driver.answer(receipt);
        user::click(*w.cb_1);
    }
};

TEST_F(SalesPosTest, CardCheckRunsLengthStateExistenceAndAMouseClickOnlyReloads) {
    addCard("10000002", "挂失的", "挂失", "50", rt::Value::null(rt::Kind::String));
    auto& w = window();
    EXPECT_TRUE(w.rb_3->checked());
    EXPECT_FALSE(w.sle_1->enabled());
    EXPECT_FALSE(w.rb_2->enabled());
    // A walk-in sale does not take a card.
    driver.answer("ok");
    user::key(*w.sle_2, rt::KeyEnter);
    EXPECT_EQ(lastText(), std::string("提醒/") + card::kWalkInChosen);
    user::click(*w.rb_4);
    EXPECT_TRUE(w.rb_2->checked());
    EXPECT_FALSE(w.rb_1->enabled());
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"1000000", card::kCardLengthWrong},
        {"100000011", card::kCardLengthWrong},
        {"", card::kCardLengthWrong},
        {"99999999", card::kCardNotEnabled},   // no card: no state
        {"10000002", card::kCardNotEnabled},   // lost
        {"1000'001", card::kCardNotDigits},  // a quote is no digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(*w.sle_1, c.typed, 1);
        EXPECT_EQ(lastText(), std::string("注意/") + c.message);
        EXPECT_TRUE(w.is_card_no.empty());
        EXPECT_TRUE(w.rb_3->enabled());
    }
    // A mouse click before any card was accepted loads nothing: lines added then are walk-in lines.
    user::click(*w.cb_2);
    EXPECT_EQ(w.dw_2->RowCount(), 0);
    user::click(*w.cb_6);
    EXPECT_EQ(w.dw_1->GetItemString(1, "b_2"), card::kWalkInName);
    EXPECT_EQ(w.dw_1->GetItemString(1, "b_1").size(), 14u);
    enter(*w.sle_1, "10000001");
    EXPECT_EQ(w.is_card_no, "10000001");
    EXPECT_EQ(w.dw_2->GetItemString(1, "会员姓名"), "张三");
    EXPECT_FALSE(w.rb_3->enabled());
    user::click(*w.cb_6);
    EXPECT_EQ(w.dw_1->GetItemString(2, "b_1"), "10000001");
    EXPECT_EQ(w.dw_1->GetItemString(2, "b_2"), "张三");
    EXPECT_EQ(w.dw_3->GetItemString(1, "bianhao"), "10000001");
    EXPECT_LE(w.dw_1->GetItemString(2, "id_2"), w.dw_1->GetItemString(2, "id"));
    EXPECT_NE(w.dw_1->GetItemString(1, "id_2"), w.dw_1->GetItemString(2, "id_2"));
    // A refused number leaves the accepted card; a click reloads that one.
    enter(*w.sle_1, "10000002", 1);
    EXPECT_EQ(w.is_card_no, "10000001");
    user::click(*w.cb_2);
    EXPECT_EQ(w.dw_2->GetItemString(1, "会员卡号"), "10000001");
    // Typing the money received makes the walk-in choice available again.
    user::key(*w.sle_3, '5');
    EXPECT_TRUE(w.rb_3->enabled());
}

TEST_F(SalesPosTest, LinesTakeThePickedGoodsAndTheirAmountsFollowTheTyping) {
    auto& w = window();
    // No line yet: the picker does not open.
    driver.answer("ok");
    rt::app().deliver([&] {
        w.dw_1->triggerEvent("doubleclicked", rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(0L), rt::Value("")});
    });
    EXPECT_EQ(lastText(), std::string("商品销售/") + card::kAddGoodsFirst);
    driver.clearRecords();
    postest::addLine(w, PickBy::Initials, "cy", "2");  // 茶叶
    EXPECT_EQ(w.dw_1->GetItemString(1, "name"), "茶叶");
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "jine"), rt::toDec("25"));
    EXPECT_EQ(w.sle_2->text(), "25.00");
    postest::addLine(w, PickBy::Name, "咖", "2.5");
    EXPECT_EQ(w.dw_1->GetItemDecimal(2, "zk"), rt::toDec("0.8"));
    EXPECT_EQ(w.dw_1->GetItemDecimal(2, "jine"), rt::toDec("20"));
    EXPECT_EQ(w.dw_1->GetItemDecimal(2, "zk_jine"), rt::toDec("8"));
    EXPECT_EQ(w.sle_2->text(), "45.00");
    // A search text is taken literally: "%" finds only the goods whose name holds it.
    postest::addLine(w, PickBy::Name, "%", "1");
    EXPECT_EQ(w.dw_1->GetItemString(3, "bianhao"), "G3");
    postest::addLine(w, PickBy::Code, "G1", "");
    // A changed price or discount moves the line's amount; amounts are kept to the cent.
    postest::typeCell(w, "shu", "3");
    postest::typeCell(w, "zk", "0.95");
    EXPECT_EQ(w.dw_1->GetItemDecimal(4, "jine"), rt::toDec("35.63"));  // 3 x 12.50 x 0.95 = 35.625
    postest::typeCell(w, "jia", "12");
    EXPECT_EQ(w.dw_1->GetItemDecimal(4, "jine"), rt::toDec("34.2"));
    EXPECT_EQ(w.sle_2->text(), "82.50");
    // Letters are refused by the grid when the cell is left; the line keeps its figure.
    driver.answer("ok");
    postest::typeCell(w, "shu", "a");
    EXPECT_EQ(w.dw_1->AcceptText(), -1);
    EXPECT_EQ(lastMessage()->title, "数据类型不匹配");
    EXPECT_EQ(w.dw_1->GetItemDecimal(4, "shu"), rt::Decimal(3));
    postest::typeCell(w, "shu", "3");
    // Deleting the current line settles again.
    user::click(*w.cb_5);
    EXPECT_EQ(w.dw_1->RowCount(), 3);
    EXPECT_EQ(w.sle_2->text(), "48.30");
    // Settling, the change, and too little received.
    user::click(*w.cb_7);
    enter(*w.sle_3, "50");
    EXPECT_EQ(w.sle_4->text(), "1.70");
    enter(*w.sle_3, "30", 1);
    EXPECT_EQ(lastText(), std::string("商品销售/") + card::kReceivedLess);
    EXPECT_EQ(w.sle_4->text(), "1.70");
    EXPECT_EQ(count("select count(*) from member_consumption_line"), 0);
}

TEST_F(SalesPosTest, AWalkInSaleStoresLinesDocumentsAndStockOnceAndClears) {
    auto& w = window();
    postest::addLine(w, PickBy::Code, "G1", "2");    // 25.00
    postest::addLine(w, PickBy::Code, "G2", "2.5");  // 20.00
    user::click(*w.cb_7);
    enter(*w.sle_3, "50");
    // No receipt printer set: the receipt prints as a page, after the commit.
    save(w, "yes");
    EXPECT_EQ(lastMessage()->title, card::kReceiptQuestionTitle);
    EXPECT_EQ(lastMessage()->text, card::kReceiptQuestion);
    EXPECT_EQ(lastMessage()->defaultButton, 2);
    EXPECT_EQ(printer.jobs(), 1);
    EXPECT_NE(std::find(w.receipt().begin(), w.receipt().end(), "合计：45.00  元"), w.receipt().end());
    EXPECT_NE(std::find(w.receipt().begin(), w.receipt().end(), "找零：5.00  元"), w.receipt().end());
    EXPECT_EQ(stockOf("G1"), "8");
    EXPECT_EQ(stockOf("G2"), "2.5");
    for (const char* g : {"G1", "G2"}) EXPECT_EQ(rt::toDec(stockOf(g)), inventory::ledgerStock(*tx, g)) << g;
    // Each line is stored under its goods-out document's number; the sale's number is its first line's.
    EXPECT_EQ(rows("select l.bianhao, money(l.shu), money(l.jine), l.b_2, l.io, l.\"操作员\", o.\"出库类型\", "
                   "money(o.\"商品数量\"), money(o.\"出库金额\"), l.id_2 = (select min(id) from member_consumption_line) "
                   "from member_consumption_line l join stock_out o on o.\"出库编号\" = l.id order by l.id"),
              (std::vector<std::string>{"G1|2|25|散客|t|admin|销售|2|12|1", "G2|2.5|20|散客|t|admin|销售|2.5|10|1"}));
    EXPECT_EQ(count("select count(*) from member_consumption"), 0);
    // The sale has left the window: a second save writes nothing again.
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    EXPECT_EQ(w.sle_2->text(), "");
    const std::string after = snapshot();
    driver.answer("ok");
    user::click(*w.cb_1);
    EXPECT_EQ(lastText(), std::string("提醒/") + card::kNoGoodsChosen);
    EXPECT_EQ(snapshot(), after);
}

TEST_F(SalesPosTest, ACardSaleChecksThePasswordAndChargesTheCardInTheSameUnit) {
    exec("update member_card set \"卡余额\" = ?, \"卡密码\" = '888' where \"会员卡号\" = '10000001'",
         {rt::Value(rt::toDec("70.50"))});
    const auto device = dir / "receipt.prn";
    { std::ofstream(device.string()); }
    exec("update print_setting set \"小票打印机\" = ?", {rt::Value(device.string())});
    auto& w = window();
    member(w, "10000001");
    postest::addLine(w, PickBy::Code, "G1", "2");      // 25.00
    postest::addLine(w, PickBy::Initials, "KF", "5");  // 10 x 5 x 0.8 = 40.00
    // Another number typed but never accepted is not the card charged.
    user::type(*w.sle_1, "10000009");
    const std::string before = snapshot();
    user::type(*w.sle_5, "999");
    save(w, "ok");
    EXPECT_EQ(lastText(), std::string("提醒/") + card::kPasswordWrong);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(w.sle_1->text(), "10000001");
    EXPECT_EQ(w.dw_1->RowCount(), 2);
    // The stored password is plain: once it matches it is stored hashed, in the sale's unit.
    user::type(*w.sle_5, "888");
    save(w, "yes");
    EXPECT_EQ(card("卡余额"), "5.5");
    EXPECT_EQ(card("累计消费金额"), "65");
    EXPECT_EQ(card("卡积分"), "7");  // 65 / 10, a half rounded up
    EXPECT_EQ(w.id_points, rt::Decimal(7));
    EXPECT_TRUE(rt::isPasswordHash(cardText("卡密码")));
    EXPECT_EQ(rows("select b_1, b_2, money(jine) from member_consumption_line order by id"),
              (std::vector<std::string>{"10000001|张三|25", "10000001|张三|40"}));
    EXPECT_EQ(stockOf("G1"), "8");
    EXPECT_EQ(stockOf("G2"), "0");
    // The receipt went to the receipt printer as raw bytes.
    std::ifstream in(device.string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, card::receiptBytes(w.receipt()));
    EXPECT_NE(std::find(w.receipt().begin(), w.receipt().end(), "卡余额：5.50  元"), w.receipt().end());
    // The next sale starts as a walk-in sale with no card shown; the card read again no longer covers it.
    EXPECT_TRUE(w.rb_3->checked());
    EXPECT_TRUE(w.rb_1->checked());
    EXPECT_FALSE(w.sle_1->enabled());
    EXPECT_EQ(w.sle_1->text(), "");
    EXPECT_TRUE(w.dw_2->GetItem(1, "会员卡号").isNull());
    member(w, "10000001");
    postest::addLine(w, PickBy::Code, "G1", "1");
    const std::string after = snapshot();
    user::type(*w.sle_5, "888");
    save(w, "ok");
    EXPECT_EQ(lastText(), std::string("提醒/") + card::kBalanceShort);
    EXPECT_EQ(snapshot(), after);
}

TEST_F(SalesPosTest, BadLinesAndAmountsAreRefusedWithNothingWritten) {
    exec("update member_card set \"卡余额\" = ? where \"会员卡号\" = '10000001'", {rt::Value(rt::toDec("25"))});
    auto& w = window();
    const std::string before = snapshot();
    struct Case {
        const char* name;
        const char* quantity;
        const char* column;
        const char* typed;
        std::string message;
        const char* title = "提醒";  // the grid's own "提示" for a figure its column refuses
    } cases[] = {
        {"no quantity", "", "", "", card::kNoQuantity},
        {"quantity emptied", "2", "shu", "", card::kNoQuantity},
        {"negative quantity", "2", "shu", "-2", card::kBadSaleQuantity, "提示"},
        {"quantity of three places", "2", "shu", "1.125", card::kBadSaleQuantity, "提示"},
        {"price of three places", "2", "jia", "12.505", card::kBadSalePrice, "提示"},
        {"negative price", "2", "jia", "-1", card::kBadSalePrice, "提示"},
        {"discount above one", "2", "zk", "1.5", card::kBadDiscount, "提示"},
        {"unknown goods code", "2", "bianhao", "G9", inventory::kUnknownGoods},
        {"empty goods code", "2", "bianhao", "", inventory::kUnknownGoods},
        {"price of zero", "2", "jia", "0", card::kZeroAmount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.dw_1->Reset();
        postest::addLine(w, PickBy::Code, "G1", c.quantity);
        if (*c.column) postest::typeCell(w, c.column, c.typed);
        save(w, "ok");
        EXPECT_EQ(lastText(), std::string(c.title) + "/" + c.message);
        EXPECT_EQ(snapshot(), before);
    }
    w.dw_1->Reset();
    save(w, "ok");
    EXPECT_EQ(lastText(), std::string("提醒/") + card::kNoGoodsChosen);
    // A card payment with no card accepted finds no balance; one balance short by a cent is refused too.
    member(w, "", 1);
    user::type(*w.sle_1, "10000001");  // typed, never accepted
    driver.clearRecords();
    postest::addLine(w, PickBy::Code, "G1", "2");
    save(w, "ok");
    EXPECT_EQ(lastText(), std::string("提醒/") + card::kBalanceShort);
    enter(*w.sle_1, "10000001");
    postest::typeCell(w, "jia", "12.51");
    save(w, "ok");
    EXPECT_EQ(lastText(), std::string("提醒/") + card::kBalanceShort);
    EXPECT_EQ(snapshot(), before);
    // A member sale not paid from the card does nothing at all.
    w.rb_2->setChecked(false);
    const std::size_t shown = driver.messages().size();
    user::click(*w.cb_1);
    EXPECT_EQ(driver.messages().size(), shown);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SalesPosTest, AFailureAtAnyStatementOfASaleChangesNothing) {
    exec("update member_card set \"卡余额\" = ?, \"卡密码\" = '888' where \"会员卡号\" = '10000001'",
         {rt::Value(rt::Decimal(1000))});
    exec("update goods set \"商品数量\" = \"商品数量\" + ?", {rt::Value(rt::Decimal(1000))});
    exec("update stock_in set \"商品数量\" = \"商品数量\" + ?", {rt::Value(rt::Decimal(1000))});
    unscriptedBoxesAnswered = true;
    for (bool byCard : {false, true}) {
        SCOPED_TRACE(byCard ? "card" : "cash");
        auto& w = window();
        if (byCard) member(w, "10000001");
        int failures = 0, saves = 0;
        for (int n = 1; n <= 40; ++n) {
            SCOPED_TRACE(n);
            postest::addLine(w, PickBy::Code, "G1", "1");
            postest::addLine(w, PickBy::Code, "G2", "1");
            if (byCard) user::type(*w.sle_5, "888");
            const std::string before = snapshot();
            const long long lines = count("select count(*) from member_consumption_line");
            tx->failNthStatement(n, SQLITE_IOERR);
            driver.clearRecords();
            user::click(*w.cb_1);
            tx->failNthStatement(0, 0);
            const long long now = count("select count(*) from member_consumption_line");
            if (now == lines) {
                ++failures;
                EXPECT_EQ(snapshot(), before);
                EXPECT_EQ(w.dw_1->RowCount(), 2);  // kept for another try
                w.dw_1->Reset();
            } else {
                ++saves;
                EXPECT_EQ(now, lines + 2);
                EXPECT_EQ(w.dw_1->RowCount(), 0);
            }
            EXPECT_FALSE(tx->inUnitOfWork());
        }
        EXPECT_GT(failures, 5);
        EXPECT_GT(saves, 0);
        // Whatever failed, the stock still equals its documents.
        for (const char* g : {"G1", "G2"}) EXPECT_EQ(rt::toDec(stockOf(g)), inventory::ledgerStock(*tx, g)) << g;
        rt::close(w);
    }
}

}  // namespace
}  // namespace cardtest
