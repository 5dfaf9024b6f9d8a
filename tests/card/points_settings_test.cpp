// The points settings: the loader's groups and modes, the two set-up windows (shown as loaded, saved in
// one unit, a failure rolled back and told), the points per unit of the redemption goods, and the award
// and referral the readers compute from them.
#include "card/card_account.h"
#include "card/f_b_jf_setup.h"
#include "card/w_b_jf_setup.h"
#include "card/w_card_jifen_setup.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

class PointsSettingsTest : public MemberCardTest {};

TEST_F(PointsSettingsTest, LoaderRunsOnlyForSelectAndKeepsValuesWithoutARow) {
    card::pointsGlobals() = {};
    card::f_b_jf_setup(rt::Value(std::string("SELECT")));
    card::f_b_jf_setup(rt::Value::null(rt::Kind::String));
    EXPECT_EQ(card::pointsGlobals().gs_points_basis, "");
    card::f_b_jf_setup(rt::Value(std::string("select")));
    const card::PointsGlobals& g = card::pointsGlobals();
    EXPECT_EQ(g.gs_points_switch_1, "t");
    EXPECT_EQ(g.gs_points_basis, "消费");
    EXPECT_EQ(g.gdc_points_amount_3.toDecimal(), rt::Decimal(10));
    exec("delete from points_setting");
    card::f_b_jf_setup(rt::Value(std::string("select")));
    EXPECT_EQ(g.gs_points_switch_1, "t");
    EXPECT_EQ(g.gdc_points_amount_3.toDecimal(), rt::Decimal(10));
}

TEST_F(PointsSettingsTest, AwardAndReferralFollowTheSettings) {
    card::PointsGlobals s;
    s.gs_points_basis = "消费";
    s.gs_points_switch_1 = "t";
    s.gdc_points_amount_1 = rt::Value(rt::Decimal(10));
    s.gdc_points_amount_3 = rt::Value(rt::Decimal(10));
    struct Case {
        const char* paid;
        const char* points;
    } cases[] = {{"95.00", "10"}, {"94.99", "9"}, {"10", "1"}, {"9.99", "0"}, {"0", "0"}};
    for (const Case& c : cases) EXPECT_EQ(card::pointsEarned(s, rt::toDec(c.paid)).toString(), c.points) << c.paid;
    s.gs_points_basis = "储值";
    EXPECT_TRUE(card::pointsEarned(s, rt::Decimal(100)).isZero());
    s.gs_points_basis = "消费";
    s.gdc_points_amount_1 = rt::Value::null(rt::Kind::Decimal);  // no minimum set: nothing is earned
    EXPECT_TRUE(card::pointsEarned(s, rt::Decimal(100)).isZero());
    s.gdc_points_amount_1 = rt::Value(rt::Decimal(0));
    EXPECT_EQ(card::pointsEarned(s, rt::Decimal(100)), rt::Decimal(10));
    s.gdc_points_amount_3 = rt::Value(rt::Decimal(0));
    EXPECT_TRUE(card::pointsEarned(s, rt::Decimal(100)).isZero());
    s.gs_points_switch_2 = "t";
    s.gdc_points_amount_2 = rt::Value(rt::toDec("99999.9"));
    EXPECT_EQ(card::referralPoints(s), rt::Decimal(99999));
    s.gs_points_switch_2 = "T";
    EXPECT_TRUE(card::referralPoints(s).isZero());
}

// A paid purchase adds no points, the goods' points included, while the minimum amount is not set; the
// charge itself goes through. A minimum of 0 awards 5 for 50.00 and the goods' 3.
TEST_F(PointsSettingsTest, AChargeAwardsNoPointsWithoutAMinimum) {
    exec("update points_setting set basis = '消费', switch_1 = 't', amount_3 = ?", {rt::Value(rt::Decimal(10))});
    const struct {
        rt::Value minimum;
        const char* points;
    } cases[] = {{rt::Value::null(rt::Kind::Decimal), "0"}, {rt::Value(rt::Decimal(0)), "8"}};
    for (const auto& c : cases) {
        exec("update points_setting set amount_1 = ?", {c.minimum});
        const rt::Decimal before = rt::toDec(card("卡积分"));
        rt::Decimal points(-1);
        rt::sql::UnitOfWork unit(*tx);
        ASSERT_TRUE(unit.ok());
        EXPECT_EQ(card::chargeCard(*tx, "10000001", rt::Decimal(50), "P1", &points, rt::Decimal(3)), card::Charge::Done);
        ASSERT_EQ(unit.commit(), 0);
        EXPECT_EQ(points.toString(), c.points);
        EXPECT_EQ((rt::toDec(card("卡积分")) - before).toString(), c.points);
    }
    EXPECT_EQ(card("卡余额"), "0");
}

// The panel's labels stand clear of the check box on their left and of the amount on their
// right, four pixels at least (the labels ran into the check boxes' captions); a Chinese character or a
// full-width colon is 12 pixels.
TEST_F(PointsSettingsTest, ThePanelsLabelsStandClearOfTheirNeighbours) {
    auto& w = open<card::w_card_jifen_setup>("w_card_jifen_setup");
    const card::PointsSettingsPanel& p = w.panel;
    struct Row {
        rt::Control* check;  // left of the label, or none
        rt::StaticText* label;
        int characters;
        rt::Control* amount;
    };
    const auto px = [](int units) { return rt::unitsToPixelsX(units); };
    for (const Row& r : {Row{p.cbx_1, p.st_1, 10, p.em_1}, Row{p.cbx_2, p.st_3, 9, p.em_2}, Row{nullptr, p.st_4, 9, p.em_3}}) {
        const int left = px(r.label->x());  // the text starts at the label's left
        EXPECT_GE(px(r.amount->x()) - (left + 12 * r.characters), 4) << r.label->text();
        EXPECT_GE(px(r.label->x() + r.label->width()) - left, 12 * r.characters) << r.label->text();
        if (r.check) EXPECT_GE(left - px(r.check->x() + r.check->width()), 4) << r.label->text();
    }
}

TEST_F(PointsSettingsTest, CardPointsSetUpShowsAndSavesTheSixValues) {
    exec("update points_setting set switch_1 = null, amount_1 = null, switch_2 = 'x', amount_2 = ?, amount_3 = ?, basis = '别的'",
         {rt::Value(rt::toDec("2.5")), rt::Value(rt::Decimal(10))});
    auto& w = open<card::w_card_jifen_setup>("w_card_jifen_setup");
    EXPECT_FALSE(w.panel.cbx_1->checked());
    EXPECT_FALSE(w.panel.cbx_2->checked());
    EXPECT_TRUE(w.panel.rb_2->checked());
    EXPECT_EQ(w.panel.em_1->text(), "");
    EXPECT_EQ(w.panel.em_2->text(), "2.50");
    w.panel.cbx_1->setChecked(true);
    w.panel.rb_1->setChecked(true);
    w.panel.rb_2->setChecked(false);
    w.panel.em_1->setText("50");
    driver.answer("ok");
    user::click(*w.cb_save);
    EXPECT_EQ(lastText(), "提示/设置成功！");
    EXPECT_EQ(rows("select switch_1, money(amount_1), switch_2, money(amount_2), money(amount_3), basis from points_setting"),
              (std::vector<std::string>{"t|50|f|2.5|10|储值"}));
    // A failure at any statement or the commit leaves all six as they were.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        w.panel.cbx_2->setChecked(true);
        w.panel.em_3->setText("20");
        driver.answer("ok");
        tx->failNthStatement(n, 10);
        user::click(*w.cb_save);
        tx->failNthStatement(0, 0);
        EXPECT_EQ(lastText(), "警告/设置失败，请重新设置！");
        EXPECT_EQ(rows("select switch_1, money(amount_1), switch_2, money(amount_2), money(amount_3), basis from points_setting"),
                  (std::vector<std::string>{"t|50|f|2.5|10|储值"}));
        // nor does the running program follow the switch that was not stored
        EXPECT_EQ(card::pointsGlobals().gs_points_switch_2, "f");
    }
    // A figure that is none of the amount's is refused naming the field, before anything is written.
    w.panel.em_3->setText("abc");
    driver.answer("ok");
    user::click(*w.cb_save);
    EXPECT_EQ(lastText(), "提示/每积一分所需金额必须是0到99999.99之间的金额(最多两位小数)，请重新输入!");
}

TEST_F(PointsSettingsTest, PointsRulesSaveOnlyFromTheFirstPageAndMoveGoodsBetweenTheLists) {
    exec("insert into redemption_goods (\"id\", \"bianhao\", \"name\", \"商品数量\") values ('R1', 'B1', '雨伞', 0), "
         "('R2', 'B2', '水杯', 0)");
    auto& w = open<card::w_b_jf_setup>("w_b_jf_setup");
    EXPECT_TRUE(w.panel.cbx_1->checked());
    w.panel.em_1->setText("30");
    driver.clearRecords();
    user::click(*w.cb_save);  // silent
    EXPECT_EQ(lastMessage(), nullptr);
    EXPECT_EQ(text("select money(amount_1) from points_setting"), "30");
    user::selectTab(*w.tab_1, 2);
    EXPECT_EQ(w.dw_2->RowCount(), 2);
    EXPECT_EQ(w.dw_3->RowCount(), 0);
    w.panel.em_1->setText("40");
    user::click(*w.cb_save);  // not on the first page: nothing
    EXPECT_EQ(text("select money(amount_1) from points_setting"), "30");
    w.em_4->setText("");
    driver.answer("ok");
    user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "提示：/请录入积分 ...");
    for (const char* bad : {"0", "0.5", "x", "-50"}) {
        w.em_4->setText(bad);
        driver.answer("ok");
        user::click(*w.cb_1);
        EXPECT_EQ(lastText(), "提示/兑换积分必须是1到99999999.99之间的积分，请重新输入!") << bad;
    }
    w.dw_2->SetRow(1);
    w.em_4->setText("12.5");
    user::click(*w.cb_1);
    EXPECT_EQ(text("select money(\"兑换积分\") from goods_points where id = 'R1'"), "12.5");
    EXPECT_EQ(w.dw_2->RowCount(), 1);
    EXPECT_EQ(w.dw_3->RowCount(), 1);
    w.dw_3->SetRow(1);
    user::click(*w.cb_2);
    EXPECT_EQ(text("select \"兑换积分\" from goods_points where id = 'R1'"), "<null>");
    EXPECT_EQ(w.dw_2->RowCount(), 2);
    user::selectTab(*w.tab_1, 1);
    EXPECT_EQ(w.panel.em_1->text(), "30.00");  // the stored value again
}

}  // namespace
}  // namespace cardtest
