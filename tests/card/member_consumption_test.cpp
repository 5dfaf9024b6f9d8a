// Member consumption: the card check's refusals, goods lines by code with their amounts, the check-out
// dialog's figures, the settlement stored whole (lines, header, balance, points, use count, stock) or not
// at all, and the receipt's bytes.
#include <algorithm>
#include <fstream>

#include "card/card_account.h"
#include "card/card_receipt.h"
#include "card/consumption_records.h"
#include "card/w_out.h"
#include "card/w_out_sk.h"
#include "card/w_print_brow.h"
#include "card/w_out_ls.h"
#include "card/f_getdata.h"
#include "runtime/dw/grid_actions.h"
#include "runtime/sys/text.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

using card::w_out;
using card::w_out_sk;

// Drives a whole purchase as a cashier would: card number, goods lines, check-out dialog,
// settlement. Two articles, a card level of 95 percent and a balance of 1000 give the figures the
// tests compare. The helpers work on the window's current line and expect a card to have been
// accepted first. The results are read from the database after the dialog has closed, that is,
// after the commit.
class ConsumptionTest : public MemberCardTest {
protected:
    void SetUp() override {
        MemberCardTest::SetUp();
        // Card levels hold their rate as a percentage (95), goods hold theirs as a fraction (0.9
        // in the next insert).
        exec("insert into card_level (\"编号\", \"会员卡级别\", \"折扣\") values ('01', '金卡', ?), ('02', '普通', ?)",
             {rt::Value(rt::Decimal(95)), rt::Value(rt::Decimal(100))});
        exec("insert into goods (\"商品编号\", \"商品名称\", \"预售价\", \"商品数量\", \"折扣\") values "
             "('G1', '茶叶', ?, 10, ?), ('G2', '咖啡', ?, 1, ?)",
             {rt::Value(rt::toDec("122.20")), rt::Value(rt::Decimal(1)), rt::Value(rt::toDec("10")), rt::Value(rt::toDec("0.9"))});
        // The order matters: the first update sets both articles to 10, the second brings G2 back
        // to 1.
        exec("update goods set \"商品数量\" = ?", {rt::Value(rt::Decimal(10))});
        exec("update goods set \"商品数量\" = ? where \"商品编号\" = 'G2'", {rt::Value(rt::Decimal(1))});
        // Has no condition, so it reaches the one card stored so far. Cards a test adds later get
        // no level from it.
        exec("update member_card set \"卡余额\" = ?, \"会员卡级别\" = '01'", {rt::Value(rt::Decimal(1000))});
        // One point per 10.00 from 50.00 on.
        exec("update points_setting set basis = '消费', switch_1 = 't', amount_1 = ?, amount_3 = ?",
             {rt::Value(rt::Decimal(50)), rt::Value(rt::Decimal(10))});
    }
    w_out& window() {
        auto& w = open<w_out>("w_out");
        return w;
    }
    // Types a value into the current line's column as the grid delivers keystrokes.
    void typeCell(w_out& w, const char* column, const std::string& text) {
        // SetText only fills the open edit; the event then lets the window react as it does to a
        // keystroke. The cell is not left, so checks made on leaving it have not run yet.
        w.dw_1->SetColumn(column);
        w.dw_1->SetText(text);
        w.dw_1->triggerEvent("editchanged", rt::EventArgs{rt::Value(w.dw_1->GetRow()), rt::Value(column), rt::Value(text)});
    }
    // Enters a goods code and, if given, a quantity. A new line is started only when there is none
    // or the current one already has a name; a line whose code was not found has no name and is
    // used again.
    void goods(w_out& w, const std::string& code, const std::string& qty, int answers = 0) {
        if (w.dw_1->RowCount() == 0 || !w.dw_1->GetItem(w.dw_1->GetRow(), "name").isNull())
            user::key(*w.dw_1, rt::KeyDown);
        w.dw_1->SetColumn("bianhao");
        w.dw_1->SetText(code);
        for (int i = 0; i < answers; ++i) driver.answer("ok");
        user::key(*w.dw_1, rt::KeyEnter);
        if (!qty.empty()) typeCell(w, "shu", qty);
    }
    // Expects the check-out to be accepted: the dialog is then the last window opened. If it was
    // refused, the failure shows the message that came instead.
    w_out_sk& checkout(w_out& w) {
        user::click(*w.cb_2);
        auto* sk = dynamic_cast<w_out_sk*>(rt::app().openWindows().back().get());
        EXPECT_NE(sk, nullptr) << lastText();
        return *sk;
    }
};

TEST_F(ConsumptionTest, CardCheckRefusesUnknownStoppedLostDisabledExpiredAndUsedUpCards) {
    addCard("10000002", "停用的", "停用", "0", rt::Value::null(rt::Kind::String));
    addCard("10000003", "过期的", "启用", "0", rt::Value::null(rt::Kind::String));
    // Yesterday in local time. Card 10000006 below expires today and is still accepted, so the
    // last day counts as valid.
    exec("update member_card set \"限期使用\" = 't', \"到期日期\" = date('now', 'localtime', '-1 day') where \"会员卡号\" = '10000003'");
    addCard("10000004", "次数完", "启用", "0", rt::Value::null(rt::Kind::String));
    // Limited by uses with none left, which must refuse the card although its state is in order.
    exec("update member_card set \"卡类型\" = '折扣卡', \"限次使用\" = 't', \"使用次数\" = 0 where \"会员卡号\" = '10000004'");
    addCard("10000005", "挂失的", "挂失", "0", rt::Value::null(rt::Kind::String));
    addCard("10000006", "今天到期", "启用", "0", rt::Value::null(rt::Kind::String));
    addCard("10000007", "禁用的", "禁用", "0", rt::Value::null(rt::Kind::String), "折扣卡");
    addCard("10000008", "退卡的", "退卡", "0", rt::Value::null(rt::Kind::String));
    // A card without a state is accepted; only the listed states refuse one.
    addCard("10000009", "无状态", rt::Value::null(rt::Kind::String), "0", rt::Value::null(rt::Kind::String));
    exec("update member_card set \"限期使用\" = 't', \"到期日期\" = date('now', 'localtime') where \"会员卡号\" = '10000006'");
    auto& w = window();
    struct Case {
        const char* card;
        // An empty message means the card is accepted.
        const char* message;
    } cases[] = {
        {"99999999", "无该卡信息 ..."},
        {"10000002", "该卡已停用，不能进行消费 ..."},
        {"10000003", "该卡已过期，不能继续使用 ..."},
        {"10000004", "该卡使用次数已到，不能继续使用 ..."},
        {"10000005", "该卡已挂失，不能进行消费 ..."},
        {"10000006", ""},
        {"10000007", "该卡已禁用，不能进行消费 ..."},
        {"10000008", "该卡已退卡，不能进行消费 ..."},
        {"10000009", ""},
        {" 10000001", "无该卡信息 ..."},  // typed as it is: no trimming
        {"1000'001", "无该卡信息 ..."},
    };
    // The cases share one window, so a refusal must also clear the card accepted before it:
    // 10000007 follows the accepted 10000006 and has to leave no card row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Without this an accepted card, or a refusal that shows no box, could be judged by the
        // previous case's message.
        driver.clearRecords();
        enter(*w.sle_1, c.card, *c.message ? 1 : 0);
        if (*c.message) {
            EXPECT_EQ(lastText(), std::string("会员消费/") + c.message);
            EXPECT_EQ(w.dw_2->RowCount(), 0);
        } else {
            EXPECT_EQ(w.dw_2->RowCount(), 1);
            // An accepted card starts with one empty goods line and a header that carries its
            // number.
            EXPECT_EQ(w.dw_1->RowCount(), 1);
            EXPECT_EQ(w.dw_3->GetItemString(1, "bianhao"), c.card);
        }
        // The typed number stays in the edit whether the card was accepted or refused.
        EXPECT_EQ(w.sle_1->text(), c.card);
    }
    EXPECT_EQ(count("select count(*) from member_consumption"), 0);
}

TEST_F(ConsumptionTest, GoodsLinesTakeTheGoodsAndComputeTheirAmounts) {
    auto& w = window();
    enter(*w.sle_1, "10000001");
    // An unknown code is reported and stays in its cell, but the line gets no name. The G2 entry
    // that follows therefore lands in row 1 again.
    goods(w, "G9", "", 1);
    EXPECT_EQ(lastText(), "会员消费/找不到该产品信息 ...");
    EXPECT_EQ(w.dw_1->GetItemString(1, "bianhao"), "G9");
    goods(w, "G2", "3");
    EXPECT_EQ(w.dw_1->GetItemString(1, "name"), "咖啡");
    // The goods' 0.9 becomes 90 percent. Three at 10 make 30, at 90 percent 27, and zk_jine is the
    // unit price after discount: 9.
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "zk"), rt::Decimal(90));
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "jine"), rt::Decimal(27));
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "zk_jine"), rt::Decimal(9));
    // A discount out of range is not taken, and refused as the cell is left: the line keeps its figures.
    typeCell(w, "zk", "120");
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "zk"), rt::Decimal(90));
    // The refusal comes when the cell is left, not while typing, so the box is expected from the
    // Tab below.
    driver.answer("ok");
    rt::dw::tabFromCell(*w.dw_1, 0);
    EXPECT_EQ(lastText(), "提示/折扣%必须是0到100之间的百分数，请重新输入!");
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "zk"), rt::Decimal(90));
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "jine"), rt::Decimal(27));
    // At 100 percent the line goes to 3 x 10 = 30 and the unit price back to 10.
    typeCell(w, "zk", "100");
    // The amounts follow a rate changed after the quantity at once.
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "jine"), rt::Decimal(30));
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "zk_jine"), rt::Decimal(10));
    typeCell(w, "shu", "2");
    EXPECT_EQ(w.dw_1->GetItemDecimal(1, "jine"), rt::Decimal(20));
    goods(w, "G1", "3");
    EXPECT_EQ(w.dw_1->RowCount(), 2);
    // 2 x 10 for G2 plus 3 x 122.20 = 366.60 for G1.
    EXPECT_EQ(w.total(), rt::toDec("386.60"));
    // Lines have ids of their own and point to their purchase through id_2, which must equal the
    // header's id.
    EXPECT_NE(w.dw_1->GetItemString(1, "id"), w.dw_1->GetItemString(2, "id"));
    EXPECT_EQ(w.dw_1->GetItemString(2, "id_2"), w.dw_3->GetItemString(1, "id"));
    // cb_delete takes out one line, while cb_del below clears the lines together with the card.
    // The check-out then has no card to work with and says so.
    user::click(*w.cb_delete);
    EXPECT_EQ(w.dw_1->RowCount(), 1);
    user::click(*w.cb_del);
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    EXPECT_EQ(w.dw_2->RowCount(), 0);
    driver.answer("ok");
    user::click(*w.cb_2);
    EXPECT_EQ(lastText(), "会员消费/暂无会员信息，请刷会员卡 ...");
}

TEST_F(ConsumptionTest, IdsAreUniqueWithinOneHundredthOfASecond) {
    const rt::DateTime t = *rt::DateTime::parse("2024-05-17 14:30:25.12");
    // The same instant twice: the second id must still be new and larger. All ids have 14 digits,
    // so comparing them as text gives their order in time.
    const std::string a = card::nextConsumptionId(t), b = card::nextConsumptionId(t);
    EXPECT_EQ(a.size(), 14u);
    EXPECT_LT(a, b);
    // Shows the layout: two digits each for year, month, day, hour, minute, second and hundredths.
    EXPECT_EQ(card::nextConsumptionId(*rt::DateTime::parse("2099-01-01 00:00:00")), "99010100000000");
}

TEST_F(ConsumptionTest, StoredValueSettlementStoresEverythingInOneUnit) {
    // Gives G1 points of its own, 1.5 a piece, which are added to the points for the amount paid.
    exec("insert into goods_points (\"id\", \"兑换积分\") values ('G1', ?)", {rt::Value(rt::toDec("1.5"))});
    auto& w = window();
    enter(*w.sle_1, "10000001");
    goods(w, "G1", "3");  // 366.60
    auto& sk = checkout(w);
    const rt::Ref<rt::Window> skOpen(&sk);  // outlives the window's close
    EXPECT_EQ(sk.sle_1->text(), "张三");
    EXPECT_EQ(sk.st_zk->text(), "金卡    折扣： 95");
    EXPECT_EQ(sk.em_y_jine->text(), "348.27");  // 366.60 x 95% = 348.27
    // The saving: 366.60 - 348.27 = 18.33.
    EXPECT_EQ(sk.st_yf->text(), "18.33");
    // A stored-value card pays from its balance, so the dialog asks for the password and keeps the
    // cash field off.
    EXPECT_TRUE(sk.sle_car_pass->enabled());
    EXPECT_FALSE(sk.em_s_jine->enabled());
    // A wrong password, then the right one.
    driver.answer("ok");
    user::type(*sk.sle_car_pass, "12");
    user::click(*sk.cb_2);
    EXPECT_EQ(lastText(), "会员结帐/卡类型为：储值卡，请录入卡密码 ...");
    // A refused password must leave the database as it was; the dialog stays open for the next
    // try.
    EXPECT_EQ(count("select count(*) from member_consumption"), 0);
    user::type(*sk.sle_car_pass, "123");
    // The receipt (switch on, no receipt printer) prints as a page, after the commit.
    user::click(*sk.cb_2);
    EXPECT_FALSE(skOpen.isValid());
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    // 1000 - 348.27 = 651.73.
    EXPECT_EQ(card("卡余额"), "651.73");
    EXPECT_EQ(card("累计消费金额"), "348.27");
    EXPECT_EQ(card("卡积分"), "39.5");  // 348.27 / 10 -> 35, and 3 x 1.5 from the goods
    EXPECT_EQ(text("select money(\"商品数量\") from goods where \"商品编号\" = 'G1'"), "7");
    EXPECT_EQ(rows("select bianhao, name, money(jine), money(zk), money(zk_jine), io from member_consumption"),
              (std::vector<std::string>{"10000001|张三|348.27|95|18.33|t"}));
    // The card level's 95 percent is kept in the header alone. The line keeps the goods' own rate
    // of 100 and its full 366.60.
    EXPECT_EQ(rows("select bianhao, name, money(jia), money(shu), money(zk), money(jine), money(zk_jine) from member_consumption_line"),
              (std::vector<std::string>{"G1|茶叶|122.2|3|100|366.6|122.2"}));
    EXPECT_EQ(printer.jobs(), 1);
}

TEST_F(ConsumptionTest, DiscountCardAndPlainPricingPayInCash) {
    // With five uses left, this settlement has to count one down as well.
    exec("update member_card set \"卡类型\" = '折扣卡', \"限次使用\" = 't', \"使用次数\" = 5");
    exec("update print_setting set \"打印小票\" = 'f'");
    auto& w = window();
    enter(*w.sle_1, "10000001");
    goods(w, "G2", "20");  // 20 x 10 x 90% = 180
    auto& sk = checkout(w);
    const rt::Ref<rt::Window> skOpen(&sk);  // outlives the window's close
    // The reverse of a stored-value card: no password, but cash to be entered.
    EXPECT_FALSE(sk.sle_car_pass->enabled());
    EXPECT_TRUE(sk.em_s_jine->enabled());
    // The level's rate comes on top of the goods' own: 180 x 95% = 171.
    EXPECT_EQ(sk.em_y_jine->text(), "171.00");
    // One short of the amount due: Enter must refuse it. The 200 entered next gives 29 change.
    user::type(*sk.em_s_jine, "170");
    driver.answer("ok");
    user::key(*sk.em_s_jine, rt::KeyEnter);
    EXPECT_EQ(lastText(), "会员结帐/实收小于应收,结算错误 ...");
    user::type(*sk.em_s_jine, "200");
    user::key(*sk.em_s_jine, rt::KeyEnter);
    EXPECT_EQ(sk.em_z_jine->text(), "29.00");
    user::click(*sk.cb_2);
    EXPECT_FALSE(skOpen.isValid());
    // Paid in cash, so the balance stays and only the use count goes from 5 to 4.
    EXPECT_EQ(card("卡余额"), "1000");
    EXPECT_EQ(cardText("使用次数"), "4");
    // 171 / 10 = 17.1, rounded to 17. In the stored-value test 34.827 became 35, so points go to
    // the nearest whole number.
    EXPECT_EQ(card("卡积分"), "17");
    // Stock does not limit a sale: 1 - 20 = -19.
    EXPECT_EQ(text("select money(\"商品数量\") from goods where \"商品编号\" = 'G2'"), "-19");

    // Plain pricing: the full total, zk 100 and nothing saved.
    enter(*w.sle_1, "10000001");
    goods(w, "G2", "1");
    auto& plain = checkout(w);
    user::click(*plain.rb_2);
    plain.rb_2->setChecked(true);
    // Plain pricing drops the card level's 95 percent but keeps the goods' own discount: 10 x 90%
    // = 9.
    EXPECT_EQ(plain.em_y_jine->text(), "9.00");
    user::type(*plain.em_s_jine, "9");
    user::click(*plain.cb_2);
    // In the first row 180 - 171 = 9 was saved. In the second the customer paid 9 and saved
    // nothing, so its last figure is 0.
    EXPECT_EQ(rows("select money(jine), money(zk), money(zk_jine) from member_consumption order by id"),
              (std::vector<std::string>{"171|95|9", "9|100|0"}));
}

TEST_F(ConsumptionTest, AFailureAtAnyStatementOfTheSettlementStoresNothing) {
    exec("update print_setting set \"打印小票\" = 'f'");
    // Together with the limited uses below, this makes the settlement run its goods' points and
    // use count statements, so that they can fail too.
    exec("insert into goods_points (\"id\", \"兑换积分\") values ('G2', ?)", {rt::Value(rt::Decimal(1))});
    exec("update member_card set \"限次使用\" = 't', \"使用次数\" = 5");
    auto& w = window();
    // What a settlement may change, as text: the card's figures, both stocks, and the number of
    // headers and lines. Comparing it with the snapshot taken before the loop shows whether
    // anything was stored.
    const auto state = [&] {
        auto r = rows("select money(\"卡余额\"), money(\"卡积分\"), money(\"累计消费金额\"), \"使用次数\" from member_card");
        for (const auto& g : rows("select money(\"商品数量\") from goods order by 1")) r.push_back(g);
        r.push_back(std::to_string(count("select count(*) from member_consumption")));
        r.push_back(std::to_string(count("select count(*) from member_consumption_line")));
        return r;
    };
    const auto before = state();
    unscriptedBoxesAnswered = true;  // the failure message comes or not
    int failures = 0, stored = 0;
    // Every statement of the settlement fails in turn, on a fresh purchase each time: either the whole
    // purchase is stored, with the same points each time (a failed read of a goods' points fails the
    // purchase rather than awarding short), or nothing is, the lines wait for another try and the dialog
    // stays open.
    for (int n = 1; n <= 27; ++n) {
        SCOPED_TRACE(n);
        enter(*w.sle_1, "10000001");
        goods(w, "G1", "1");
        goods(w, "G2", "2");  // 122.20 + 18 = 140.20, at 95%: 133.19
        auto& sk = checkout(w);
        // A stored purchase closes the dialog: only the reference's validity outlives it.
        rt::Ref<rt::Window> open(&sk);
        user::type(*sk.sle_car_pass, "123");
        driver.clearRecords();
        // Set just before the click so that n counts the settlement's own statements, and switched
        // off right after it so that the checks below are not hit.
        tx->failNthStatement(n, 10);
        user::click(*sk.cb_2);
        tx->failNthStatement(0, 0);
        EXPECT_FALSE(tx->inUnitOfWork());
        // A dialog that is still open stands for a failed settlement.
        if (open.isValid()) {
            ++failures;
            ASSERT_NE(lastMessage(), nullptr);
            EXPECT_EQ(lastMessage()->title, "会员结帐");
            // Nothing may be left half stored, and both goods lines must still be there for
            // another try.
            EXPECT_EQ(state(), before);
            EXPECT_EQ(w.dw_1->RowCount(), 2);
            // Closed by hand so that the next round can start a purchase of its own.
            rt::close(sk);
        } else {
            ++stored;
            EXPECT_EQ(count("select count(*) from member_consumption"), 1);
            EXPECT_EQ(count("select count(*) from member_consumption_line"), 2);
            // 1000 - 133.19 = 866.81. For G2, 1 - 2 = -1.
            EXPECT_EQ(card("卡余额"), "866.81");
            EXPECT_EQ(cardText("使用次数"), "4");
            EXPECT_EQ(text("select money(\"商品数量\") from goods where \"商品编号\" = 'G2'"), "-1");
            // Back to the state before, for the next statement.
            exec("delete from member_consumption");
            exec("delete from member_consumption_line");
            // The figures set here and below must match the fixture's, or later rounds would
            // differ from the snapshot without any fault in the settlement.
            exec("update member_card set \"卡余额\" = ?, \"卡积分\" = 0, \"累计消费金额\" = 0, \"使用次数\" = 5",
                 {rt::Value(rt::Decimal(1000))});
            exec("update goods set \"商品数量\" = ? where \"商品编号\" = 'G1'", {rt::Value(rt::Decimal(10))});
            exec("update goods set \"商品数量\" = ? where \"商品编号\" = 'G2'", {rt::Value(rt::Decimal(1))});
        }
    }
    // The password count and read, the card's state, the free ids of the purchase and its two lines, the
    // two lines, the header, the two goods' points, the charge, the points and their line, the use count,
    // the two stock updates and the commit.
    EXPECT_EQ(failures, 18);
    EXPECT_EQ(stored, 9);
}

TEST_F(ConsumptionTest, TheReceiptGoesOutAsRawBytesAfterTheCommit) {
    // A plain file stands in for the printer port, so the bytes sent to it can be read back.
    const auto device = dir / "receipt.prn";
    { std::ofstream(device.string()); }
    // title_1 heads the receipt; the empty title_4 must add no line, not even a blank one.
    exec("update print_setting set \"小票打印机\" = ?, title_1 = '欢迎光临', title_4 = ''", {rt::Value(device.string())});
    auto& w = window();
    enter(*w.sle_1, "10000001");
    goods(w, "G1", "3");
    auto& sk = checkout(w);
    user::type(*sk.sle_car_pass, "123");
    // Taken while the dialog is open, when the global still names this purchase.
    const std::string id = card::consumptionGlobals().gs_consumption_id;
    user::click(*sk.cb_2);
    // Binary mode keeps the CR LF pairs and control bytes as they were written.
    std::ifstream in(device.string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string today = rt::formatDate(rt::Date::today(), "yyyy/mm/dd");
    const std::vector<std::string> expected = {"欢迎光临", "会员卡号：10000001", "单号：" + id, "商品            数量      金额",
                                               "茶叶  3  366.60", "优惠：18.33  元", "日期：" + today, "实付：348.27  元"};
    // The whole receipt: a fixed start sequence, each line in GB18030 with CR LF, and a form feed
    // at the end.
    std::string body = "\x1B\x32\x1B\x43\x16";
    for (const std::string& l : expected) body += rt::toGb18030(l) + "\r\n";
    body += "\f";
    EXPECT_EQ(bytes, body);
    // With a receipt printer set, nothing may go to the page printer as well.
    EXPECT_EQ(printer.jobs(), 0);
}

TEST_F(ConsumptionTest, ReprintListsTheDaysPurchasesAndPrintsTheChosenReceipt) {
    exec("update print_setting set \"打印小票\" = 'f'");
    // A purchase of another day, which the list must leave out. The quote in its card number
    // checks that the number is treated as text when the receipt is put together.
    exec("insert into member_consumption (id, bianhao, name, riqi, io, jine, zk, zk_jine) values "
         "('24030500000000', '1000''0001', '旧', '2024-03-05 00:00:00', 't', ?, 100, 0)", {rt::Value(rt::Decimal(120))});
    auto& w = window();
    enter(*w.sle_1, "10000001");
    goods(w, "G1", "1");
    auto& sk = checkout(w);
    user::type(*sk.sle_car_pass, "123");
    user::click(*sk.cb_2);
    user::click(*w.cb_print);
    auto* brow = dynamic_cast<card::w_print_brow*>(rt::app().openWindows().back().get());
    ASSERT_NE(brow, nullptr);
    ASSERT_EQ(brow->dw_1->RowCount(), 1);  // today's only
    EXPECT_EQ(brow->dw_2->RowCount(), 0);
    user::click(*brow->cb_save);  // nothing chosen: an empty receipt, as a page
    // A click on row 1 chooses the purchase; the receipt and the preview in dw_2 follow it.
    rt::app().deliver([&] { brow->dw_1->triggerEvent("clicked", rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(1L), rt::Value("")}); });
    const std::string id = brow->dw_1->GetItemString(1, "id");
    EXPECT_EQ(brow->receipt(), card::consumptionReceiptLines(id));
    EXPECT_EQ(brow->dw_2->RowCount(), static_cast<long>(brow->receipt().size()));
    // 122.20 x 95% = 116.09.
    EXPECT_NE(std::find(brow->receipt().begin(), brow->receipt().end(), "实付：116.09  元"), brow->receipt().end());
    const auto device = dir / "reprint.prn";
    { std::ofstream(device.string()); }
    exec("update print_setting set \"小票打印机\" = ?", {rt::Value(device.string())});
    user::click(*brow->cb_save);
    // Saved twice on purpose: the second receipt must be added after the first, not replace it.
    user::click(*brow->cb_save);
    std::ifstream in(device.string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, card::receiptBytes(brow->receipt()) + card::receiptBytes(brow->receipt()));
    // An older purchase shows its own date.
    const auto older = card::consumptionReceiptLines("24030500000000");
    EXPECT_NE(std::find(older.begin(), older.end(), "日期：2024/03/05"), older.end());
    EXPECT_NE(std::find(older.begin(), older.end(), "会员卡号：1000'0001"), older.end());
    // The list takes the yellow-white row colours; a saving of nothing and an amount with one decimal show as
    // the stored numbers stand.
    EXPECT_EQ(brow->dw_1->Describe("#1.background.color"),
              "12789024\tIf(Mod(GetRow(), 2) = 0, RGB(255,255,255), RGB(255,255,200))");
    rt::close(*brow);
    // A second purchase for today, with nothing saved and one decimal in its amount. Its id of all
    // nines makes it easy to find.
    exec("insert into member_consumption (id, bianhao, name, riqi, io, jine, zk, zk_jine) values "
         "('99999999999999', '10000009', '今', ?, 't', ?, 100, 0)",
         {rt::Value(rt::DateTime{rt::Date::today(), rt::Time{}}), rt::Value(rt::toDec("1234.5"))});
    user::click(*w.cb_print);
    brow = dynamic_cast<card::w_print_brow*>(rt::app().openWindows().back().get());
    ASSERT_NE(brow, nullptr);
    ASSERT_EQ(brow->dw_1->RowCount(), 2);
    // The test does not rely on the list's order: it finds the new row by its id. With two rows, 3
    // - today is the other one.
    const long today = brow->dw_1->GetItemString(1, "id") == "99999999999999" ? 1 : 2;
    brow->dw_1->SetRow(3 - today);
    rt::app().deliver([&] {
        // Moving to another row has to choose it just as a click does. The arguments are the row
        // being left and the row being entered.
        brow->dw_1->triggerEvent("rowfocuschanging", rt::EventArgs{rt::Value(3 - today), rt::Value(today)});
    });
    const auto& shown = brow->receipt();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "优惠：0  元"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "实付：1234.5  元"), shown.end());
    EXPECT_TRUE(brow->dw_1->IsSelected(today));
}

TEST_F(ConsumptionTest, JournalShowsTheCardsMonthAndTheChosenPurchasesLines) {
    exec("update print_setting set \"打印小票\" = 'f'");
    addCard("10000002", "李四", "启用", "500", rt::Value(rt::hashPassword("9")));
    // Level 02 has a rate of 100, so the second card pays full price.
    exec("update member_card set \"会员卡级别\" = '02' where \"会员卡号\" = '10000002'");
    // Makes one complete purchase and returns its window, which stays open after the settlement,
    // so that the journal can be opened from it.
    auto settle = [&](const char* no, const char* pw, const char* code, const char* qty) {
        auto& w = window();
        enter(*w.sle_1, no);
        goods(w, code, qty);
        auto& sk = checkout(w);
        user::type(*sk.sle_car_pass, pw);
        user::click(*sk.cb_2);
        return &w;
    };
    settle("10000001", "123", "G1", "1");
    settle("10000002", "9", "G2", "2");
    w_out* w = settle("10000001", "123", "G2", "1");
    // Stops here if a purchase was not stored, as the row counts below would mean nothing.
    ASSERT_EQ(count("select count(*) from member_consumption"), 3) << lastText();
    enter(*w->sle_1, "10000001");
    user::click(*w->cb_3);
    auto* journal = dynamic_cast<card::w_out_ls*>(rt::app().openWindows().back().get());
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->st_title->text(), "10000001当月的消费记录");
    // Only the two purchases of card 10000001; the one by 10000002 is left out.
    EXPECT_EQ(journal->dw_1->RowCount(), 2);
    // Opened for a card, the journal keeps its period fixed.
    EXPECT_FALSE(journal->uo_1->enabled());
    // The locked pickers read the period the list holds: the month's first day to today.
    const rt::Date today = rt::Date::today();
    EXPECT_EQ(card::f_getdata(journal->uo_1), rt::formatDate(rt::Date{today.year, today.month, 1}, "yyyy-mm-dd"));
    EXPECT_EQ(card::f_getdata(journal->uo_2), rt::formatDate(today, "yyyy-mm-dd"));
    journal->dw_1->SetRow(1);
    rt::app().deliver([&] { journal->dw_1->triggerEvent("clicked", rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(1L), rt::Value("")}); });
    const std::string chosen = journal->dw_1->GetItemString(1, "id");
    // The click publishes the chosen id, and the lines page opened next must show that purchase.
    EXPECT_EQ(card::gs_selected_consumption_id(), chosen);
    user::selectTab(*journal->tab_1, 2);
    EXPECT_FALSE(journal->cb_save->visible());
    ASSERT_EQ(journal->dw_2->RowCount(), 1);
    // Row 1 is the first purchase, the one with G1, so the journal lists the oldest first.
    EXPECT_EQ(journal->dw_2->GetItemString(1, "name"), "茶叶");
    user::selectTab(*journal->tab_1, 1);
    user::click(*journal->cb_1);  // its own card filter again
    EXPECT_EQ(journal->dw_1->RowCount(), 2);

    // A journal of its own: the period of the two pickers, both days included; no date gives no rows.
    rt::close(*journal);
    auto& own = open<card::w_out_ls>("w_out_ls");
    own.uo_1->of_set_date(rt::Value(rt::Date::today()));
    own.uo_2->of_set_date(rt::Value(rt::Date::today()));
    EXPECT_EQ(card::f_getdata(own.uo_1), rt::formatDate(rt::Date::today(), "yyyy-mm-dd"));
    user::click(*own.cb_save);
    // Opened without a card, the journal takes the purchases of both cards: all three.
    EXPECT_EQ(own.dw_1->RowCount(), 3);
    EXPECT_EQ(card::f_getdata(nullptr), "");
    // A picker holding no date (one with the box that allows none) reads "[NONE]"; a date-time loses its time.
    own.uo_2->setStyle(own.uo_2->style() | search::dts::ShowNone);
    own.uo_2->of_set_date(rt::Value::null(rt::Kind::Date));
    EXPECT_EQ(card::f_getdata(own.uo_2), "[NONE]");
    own.uo_2->of_set_datetime(rt::Value(rt::DateTime{{2027, 3, 1}, {23, 59, 59, 0}}));
    EXPECT_EQ(card::f_getdata(own.uo_2), "2027-03-01");
    // Before any query the lines page has nothing to show.
    rt::close(own);
    auto& fresh = open<card::w_out_ls>("w_out_ls");
    driver.answer("ok");
    user::selectTab(*fresh.tab_1, 2);
    // Although a purchase was chosen earlier in this test, a new journal starts without a choice
    // and asks for one.
    EXPECT_EQ(lastText(), "提示：/请先选择对应的消费记录...");
}

}  // namespace
}  // namespace cardtest
