// The goods picker: the search by a part of the code or name (taken literally), goods out of stock refused,
// the pick written into the sales point's current line (the card type's rate for a member when the goods
// has no discount of its own) or into the member consumption's line.
#include "card/card_definitions.h"
#include "card/w_find_cp.h"
#include "card/w_out.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

// The goods sales point as the picker reaches it: the member switch, the card row, the header, the lines.
class w_sales_pos_standin : public rt::Window {
public:
    w_sales_pos_standin() {
        declareClass("w_sales_pos");
        rb_4 = add<rt::RadioButton>("rb_4");
        dw_2 = add<rt::dw::DataWindow>("dw_2");
        dw_2->SetDataObject(card::kConsumptionCardDataObject);
        dw_3 = add<rt::dw::DataWindow>("dw_3");
        dw_3->SetDataObject(card::kConsumptionHeaderDataObject);
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->SetDataObject(card::kConsumptionLinesDataObject);
    }
    rt::RadioButton* rb_4;
    rt::dw::DataWindow *dw_1, *dw_2, *dw_3;
};

class GoodsPickerTest : public MemberCardTest {
protected:
    void SetUp() override {
        MemberCardTest::SetUp();
        rt::registerClass<w_sales_pos_standin>("w_sales_pos", "window");
        card::registerCardDefinitions();
        exec("insert into goods (\"商品编号\", \"商品名称\", \"预售价\", \"商品数量\", \"折扣\") values "
             "('A1', '红茶', ?, ?, ?), ('A2', '绿茶', ?, ?, ?), ('B1', '咖啡''豆', ?, ?, ?)",
             {rt::Value(rt::Decimal(10)), rt::Value(rt::Decimal(5)), rt::Value(rt::Decimal(1)),
              rt::Value(rt::Decimal(20)), rt::Value(rt::toDec("0.5")), rt::Value(rt::toDec("0.9")),
              rt::Value(rt::Decimal(30)), rt::Value(rt::Decimal(3)), rt::Value(rt::Decimal(1))});
    }
    void pickRow(card::w_find_cp& w, long row) {
        rt::app().deliver([&] {
            w.dw_1->triggerEvent("doubleclicked", rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value("商品编号")});
        });
    }
};

TEST_F(GoodsPickerTest, SearchesLiterallyAndWritesTheSalesPointsLine) {
    auto& pos = open<w_sales_pos_standin>("w_sales_pos");
    pos.rb_4->setChecked(true);
    pos.dw_2->InsertRow(0);
    pos.dw_2->SetItem(1, "卡类型", rt::Value("折扣卡"));
    pos.dw_3->InsertRow(0);
    pos.dw_1->InsertRow(0);
    pos.dw_1->SetItem(1, "shu", rt::Value(rt::Decimal(4)));
    auto& w = open<card::w_find_cp>("w_find_cp");
    const rt::Ref<rt::Window> wOpen(&w);  // outlives the window's close
    ASSERT_EQ(w.dw_1->RowCount(), 3);
    enter(*w.sle_1, "", 1);
    EXPECT_EQ(lastText(), "商品选择/找不到相关的产品 !!!");
    w.rb_1->setChecked(false);
    w.rb_2->setChecked(true);
    enter(*w.sle_1, "茶");
    EXPECT_EQ(w.dw_1->RowCount(), 2);
    enter(*w.sle_1, "'");
    ASSERT_EQ(w.dw_1->RowCount(), 1);
    EXPECT_EQ(w.dw_1->GetItemString(1, "商品编号"), "B1");
    enter(*w.sle_1, "绿");
    driver.answer("ok");
    pickRow(w, 1);  // half a unit in stock: refused
    EXPECT_EQ(lastText(), std::string("商品选择/") + card::kGoodsOutOfStock);
    EXPECT_TRUE(wOpen.isValid());
    enter(*w.sle_1, "红");
    pickRow(w, 1);  // no discount of its own: the card type's rate
    EXPECT_FALSE(wOpen.isValid());
    EXPECT_EQ(pos.dw_1->GetItemString(1, "bianhao"), "A1");
    EXPECT_EQ(pos.dw_1->GetItemString(1, "name"), "红茶");
    EXPECT_EQ(pos.dw_1->GetItemDecimal(1, "zk"), rt::toDec("0.9"));
    EXPECT_EQ(pos.dw_1->GetItemDecimal(1, "shu"), rt::Decimal(4));
    // A walk-in customer takes the goods' own discount; an unknown card type gives no discount.
    pos.rb_4->setChecked(false);
    auto& again = open<card::w_find_cp>("w_find_cp");
    pickRow(again, 3);
    EXPECT_EQ(pos.dw_1->GetItemString(1, "bianhao"), "B1");
    EXPECT_EQ(pos.dw_1->GetItemDecimal(1, "zk"), rt::Decimal(1));
    pos.rb_4->setChecked(true);
    pos.dw_2->SetItem(1, "卡类型", rt::Value("无此类型"));
    auto& third = open<card::w_find_cp>("w_find_cp");
    pickRow(third, 1);
    EXPECT_EQ(pos.dw_1->GetItemDecimal(1, "zk"), rt::Decimal(1));
}

TEST_F(GoodsPickerTest, TheConsumptionWindowTakesThePickedGoodsAsItsLookUpGivesThem) {
    auto& out = open<card::w_out>("w_out");
    enter(*out.sle_1, "10000001");
    rt::app().deliver([&] {
        out.dw_1->triggerEvent("doubleclicked", rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(1L), rt::Value("bianhao")});
    });
    auto* w = dynamic_cast<card::w_find_cp*>(rt::app().openWindows().back().get());
    ASSERT_NE(w, nullptr);
    pickRow(*w, 3);
    EXPECT_EQ(out.dw_1->GetItemString(1, "name"), "咖啡'豆");
    EXPECT_EQ(out.dw_1->GetItemDecimal(1, "zk"), rt::Decimal(100));
    EXPECT_EQ(out.dw_1->GetItemDecimal(1, "jia"), rt::Decimal(30));
}

}  // namespace
}  // namespace cardtest
