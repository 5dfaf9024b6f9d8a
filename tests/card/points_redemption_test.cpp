// Points redemption: the card check (refused numbers leave no card to charge), line points by the goods'
// points per unit, the redemption against the card's stored points in one unit of work (points, lines,
// stock), the lines leaving the grid once stored, and a failure at every statement.
#include "card/card_account.h"
#include "card/card_definitions.h"
#include "card/points_redemption.h"
#include "card/w_dj_oup.h"
#include "card/w_dj_oup1.h"
#include "card/w_member_card_goods_duixian.h"
#include "corefun/figure_meanings.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

// The redemption's instant: only its dating depends on it.
const rt::DateTime kAt = *rt::DateTime::parse("2026-06-01 10:00:00");

using card::w_dj_oup;
using card::w_member_card_goods_duixian;
using card::w_points_redemption;

class RedemptionTest : public MemberCardTest {
protected:
    void SetUp() override {
        MemberCardTest::SetUp();
        exec("update member_card set \"卡积分\" = ?", {rt::Value(rt::Decimal(100))});
        exec("insert into redemption_goods (\"id\", \"bianhao\", \"name\", \"商品数量\") values ('R1', 'B1', '雨伞', ?), "
             "('R2', 'B2', '水杯', ?)",
             {rt::Value(rt::Decimal(5)), rt::Value(rt::Decimal(2))});
        exec("update goods_points set \"兑换积分\" = ? where \"id\" = 'R1'", {rt::Value(rt::Decimal(20))});
        exec("update goods_points set \"兑换积分\" = ? where \"id\" = 'R2'", {rt::Value(rt::toDec("10.25"))});
    }
    // Either kind of redemption window (the desk's, or the menu's that follows its size).
    template <class Window>
    void line(Window& w, const char* goods, const std::string& qty) {
        w.wf_add_line();
        auto& dw = w.lines();
        dw.SetItem(dw.GetRow(), "name", rt::Value(goods));
        dw.SetColumn("shu");
        dw.SetText(qty);
        dw.triggerEvent("editchanged", rt::EventArgs{rt::Value(dw.GetRow()), rt::Value("shu"), rt::Value(qty)});
    }
    std::string stock(const char* name) {
        return text("select money(\"商品数量\") from redemption_goods where name = ?", {rt::Value(name)});
    }
};

TEST_F(RedemptionTest, RedeemsAgainstTheStoredPointsAndClearsTheStoredLines) {
    auto& w = open<w_member_card_goods_duixian>("w_member_card_goods_duixian");
    EXPECT_EQ(w.st_3->text(), "积分兑现添加");
    driver.answer("ok");
    user::click(*w.cb_3);  // no card yet
    EXPECT_EQ(lastText(), "注意/卡号不存在，请发行后再用");
    enter(*w.sle_1, "10000001");
    EXPECT_EQ(w.em_1->text(), "100");
    EXPECT_EQ(w.dw_1->GetItemString(1, "会员姓名"), "张三");
    line(w, "雨伞", "3");
    EXPECT_EQ(w.dw_2->GetItemDecimal(1, "jf"), rt::Decimal(60));
    line(w, "水杯", "2");  // 10.25 points each
    EXPECT_EQ(w.dw_2->GetItemDecimal(2, "jf"), rt::toDec("20.5"));
    // The points changed elsewhere meanwhile: the stored points count, not the ones shown.
    exec("update member_card set \"卡积分\" = ?", {rt::Value(rt::Decimal(80))});
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "注意/该卡积分不够，请检查卡积分后再试");
    EXPECT_EQ(card("卡积分"), "80");
    exec("update member_card set \"卡积分\" = ?", {rt::Value(rt::Decimal(100))});
    driver.answer("ok");
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(driver.messages()[driver.messages().size() - 2].text, "数据保存成功！");
    EXPECT_EQ(lastText(), "会员卡兑换商品/兑换成功，现在卡内积分为： 19.50 分");
    EXPECT_EQ(card("卡积分"), "19.5");
    EXPECT_EQ(stock("雨伞"), "2");
    EXPECT_EQ(stock("水杯"), "0");
    EXPECT_EQ(rows("select bianhao, name, money(shu), money(jf) from points_redemption order by id"),
              (std::vector<std::string>{"10000001|雨伞|3|60", "10000001|水杯|2|20.5"}));
    EXPECT_EQ(w.dw_2->RowCount(), 0);
    // Redeeming again charges nothing twice.
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), std::string("会员卡兑换商品/") + card::kNoRedemptionLines);
    EXPECT_EQ(card("卡积分"), "19.5");
}

TEST_F(RedemptionTest, ARefusedCardLeavesNoCardToCharge) {
    addCard("10000002", "挂失的", "挂失", "0", rt::Value::null(rt::Kind::String));
    exec("update member_card set \"卡积分\" = ? where \"会员卡号\" = '10000002'", {rt::Value(rt::Decimal(500))});
    auto& w = open<w_dj_oup>("w_dj_oup");
    enter(*w.sle_1, "10000001");
    line(w, "雨伞", "1");
    enter(*w.sle_1, "10000002", 1);
    EXPECT_EQ(lastText(), "注意/卡号未发行，请检查状态后再试");
    EXPECT_EQ(w.em_1->text(), "");
    driver.answer("ok");
    user::click(*w.cb_7);
    EXPECT_EQ(lastText(), "注意/卡号不存在，请发行后再用");
    EXPECT_EQ(count("select count(*) from points_redemption"), 0);
    enter(*w.sle_1, "1000000", 1);
    EXPECT_EQ(lastText(), "注意/卡号位数不正确");
    EXPECT_EQ(w.sle_1->text(), "1000000");
    // A line deleted before any redemption is never written.
    enter(*w.sle_1, "10000001");
    line(w, "水杯", "1");
    user::click(*w.cb_5);
    driver.answer("ok");
    user::click(*w.cb_7);
    EXPECT_EQ(lastText(), "卡积分兑现/兑换成功，现在卡内积分为： 80 分");
    EXPECT_EQ(rows("select name from points_redemption"), (std::vector<std::string>{"雨伞"}));
    // A total above the points, and a line without points.
    line(w, "雨伞", "6");
    driver.answer("ok");
    user::click(*w.cb_7);
    EXPECT_EQ(lastText(), "卡积分兑现/该卡积分不够兑换 ...");
    EXPECT_EQ(card("卡积分"), "80");
}

// A quantity typed down to zero or below keeps the points worked out before it: redeemed, it would take
// them and raise the stock; a fraction would charge its share of the points and leave the stock; twelve
// digits are more than the stock holds. Both windows refuse them and write nothing; the points lines
// follow a redemption.
TEST_F(RedemptionTest, AQuantityNotAWholeNumberAboveZeroIsRefusedInBothWindows) {
    auto& desk = open<w_dj_oup>("w_dj_oup");
    auto& menu = open<w_member_card_goods_duixian>("w_member_card_goods_duixian");
    auto refused = [&](auto& w, rt::CommandButton& redeem, const std::string& title) {
        SCOPED_TRACE(title);
        enter(*w.sle_1, "10000001");
        for (const char* qty : {"-1", "0", "-0.5", "0.5", "2.5", "123456789012"}) {
            SCOPED_TRACE(qty);
            line(w, "雨伞", "2");
            line(w, "雨伞", qty);
            EXPECT_EQ(w.lines().GetItemDecimal(1, "jf"), rt::Decimal(40));
            driver.answer("ok");
            user::click(redeem);
            EXPECT_EQ(lastText(), "提示/" + corefun::refusalText(corefun::Figure::WholeQuantity, card::kRedemptionQuantity));
            EXPECT_EQ(w.lines().GetRow(), 2);
            EXPECT_EQ(card("卡积分"), "100");
            EXPECT_EQ(stock("雨伞"), "5");
            EXPECT_EQ(count("select count(*) from points_redemption"), 0);
            EXPECT_EQ(count("select count(*) from card_points_log"), 0);
            w.lines().Reset();
        }
    };
    refused(menu, *menu.cb_3, "会员卡兑换商品");
    refused(desk, *desk.cb_7, "卡积分兑现");
    line(menu, "雨伞", "2");
    driver.answer("ok");
    driver.answer("ok");
    user::click(*menu.cb_3);
    EXPECT_EQ(card("卡积分"), "60");
    EXPECT_EQ(rows("select p.\"会员卡号\", p.\"来源\", money(p.\"积分\") from card_points_log p join points_redemption r "
                   "on r.id = p.\"单号\""),
              (std::vector<std::string>{"10000001|兑换|-40"}));
}

TEST_F(RedemptionTest, AFailureAtEveryStatementLeavesPointsStockAndLinesAsTheyWere) {
    auto& w = open<w_member_card_goods_duixian>("w_member_card_goods_duixian");
    enter(*w.sle_1, "10000001");
    line(w, "雨伞", "1");
    line(w, "水杯", "1");
    // The two lines' goods and the points read, then in the unit: the two lines' goods read again, the
    // points read and write, two lines, their two points lines, two stocks, the commit.
    for (int n = 4; n <= 14; ++n) {
        SCOPED_TRACE(n);
        driver.answer("ok");
        tx->failNthStatement(n, 10);
        user::click(*w.cb_3);
        tx->failNthStatement(0, 0);
        EXPECT_FALSE(tx->inUnitOfWork());
        EXPECT_EQ(lastText(), "数据/数据保存失败！");
        EXPECT_EQ(card("卡积分"), "100");
        EXPECT_EQ(stock("雨伞"), "5");
        EXPECT_EQ(count("select count(*) from points_redemption"), 0);
        EXPECT_EQ(w.dw_2->RowCount(), 2);
    }
    driver.answer("ok");
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(card("卡积分"), "69.75");
    EXPECT_EQ(count("select count(*) from points_redemption"), 2);
}

// The redemption's unit reads each line's goods again: a name no redemption goods has (or goods whose
// points were cleared meanwhile) is refused with nothing written, and a line is stored at its goods'
// points as they are now, whatever the grid worked out before.
TEST_F(RedemptionTest, TheUnitRedeemsLinesOfGoodsAtTheirPointsOnly) {
    card::registerCardDefinitions();
    rt::dw::DataStore lines;
    lines.SetDataObject(card::kRedemptionLinesDataObject);
    lines.SetTransObject(tx.get());
    auto add = [&](const char* goods, const char* qty, const char* jf) {
        const long r = lines.InsertRow(0);
        lines.SetItem(r, "id", rt::Value(std::string("L") + std::to_string(r)));
        lines.SetItem(r, "name", rt::Value(goods));
        lines.SetItem(r, "shu", rt::Value(rt::toDec(qty)));
        lines.SetItem(r, "jf", rt::Value(rt::toDec(jf)));
    };
    add("雨伞", "2", "1");
    add("雨伞保", "1", "0");
    exec("update goods_points set \"兑换积分\" = null where \"id\" = 'R2'");
    struct Case {
        const char* why;
        long line;
    };
    for (const Case c : {Case{"没有找到为雨伞保的商品", 2}, Case{"没有找到为水杯的积分", 2}}) {
        SCOPED_TRACE(c.why);
        rt::sql::UnitOfWork unit(*tx);
        rt::Decimal left(0);
        std::string why;
        long line = 0;
        EXPECT_EQ(card::redeemLines(*tx, "10000001", lines, &left, kAt, &why, &line), card::Redeemed::Refused);
        unit.rollback();
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(card("卡积分"), "100");
        EXPECT_EQ(stock("雨伞"), "5");
        EXPECT_EQ(count("select count(*) from points_redemption"), 0);
        lines.SetItem(2, "name", rt::Value("水杯"));
    }
    lines.RowsDiscard(2, 2, rt::dw::Buffer::Primary);
    rt::sql::UnitOfWork unit(*tx);
    rt::Decimal left(0);
    ASSERT_EQ(card::redeemLines(*tx, "10000001", lines, &left, kAt), card::Redeemed::Done);
    ASSERT_EQ(unit.commit(), 0);
    EXPECT_EQ(left, rt::Decimal(60));
    EXPECT_EQ(card("卡积分"), "60");
    EXPECT_EQ(stock("雨伞"), "3");
    EXPECT_EQ(rows("select name, money(shu), money(jf) from points_redemption"), (std::vector<std::string>{"雨伞|2|40"}));
}

// A double-click on a line's column in the window with the card panel shows the redemption goods; on the
// header, or with no line, it asks for a line first and opens nothing.
TEST_F(RedemptionTest, ColumnDoubleClickShowsTheRedemptionGoods) {
    class w_goods_standin : public rt::Window {
    public:
        w_goods_standin() { declareClass("w_goods_basic_kucun_duihuan_search"); }
    };
    rt::registerClass<w_goods_standin>("w_goods_basic_kucun_duihuan_search", "window");
    auto& w = open<card::w_dj_oup1>("w_dj_oup1");
    auto doubleClick = [&](long row, const char* object) {
        rt::app().deliver([&] {
            w.dw_1->triggerEvent("doubleclicked", rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value(object)});
        });
    };
    driver.answer("ok");
    doubleClick(0, "name");
    EXPECT_EQ(lastText(), w.title() + "/请先新增产品 !!!");
    EXPECT_EQ(rt::app().findWindow("w_goods_basic_kucun_duihuan_search"), nullptr);
    line(w, "雨伞", "1");
    driver.answer("ok");
    doubleClick(0, "name_t");
    EXPECT_EQ(rt::app().findWindow("w_goods_basic_kucun_duihuan_search"), nullptr);
    doubleClick(1, "name");
    EXPECT_NE(rt::app().findWindow("w_goods_basic_kucun_duihuan_search"), nullptr);
}

}  // namespace
}  // namespace cardtest
