// A goods item sold through member consumption (card, goods line, settlement) counts in the goods
// reports as a sales point line does: the sales of one goods item by name (picked by name or by barcode
// and name) and the list of goods whose stock the sale took below zero.
#include "card/card_registration.h"
#include "card/w_out.h"
#include "card/w_out_sk.h"
#include "inventory/w_goods_negative_storage.h"
#include "inventory/w_pick_report.h"
#include "runtime/dw/present_print.h"
#include "runtime/sql/password.h"
#include "tests/inventory/goods_fixture.h"
#include "widgets/print_services.h"

namespace goodstest {
namespace {

class MemberSalesTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        card::registerCardClasses();
        corefun::globals().gs_operator_name = "admin";
        corefun::globals().g_operator.name = "admin";
        corefun::globals().g_operator.user_id = "admin";
        widgets::setPrintDeviceProvider([this] { return std::make_unique<Forwarding>(printer); });
        exec("insert into card_level (\"编号\", \"会员卡级别\", \"折扣\") values ('01', '普通', ?)",
             {rt::Value(rt::Decimal(100))});
        exec("insert into member_card (\"会员卡号\", \"会员姓名\", \"卡类型\", \"卡状态\", \"卡余额\", \"卡积分\", "
             "\"累计消费金额\", \"卡密码\", \"会员卡级别\") values ('10000001', '张三', '储值卡', '启用', ?, 0, 0, ?, '01')",
             {rt::Value(rt::Decimal(1000)), rt::Value(rt::hashPassword("123"))});
        // Two units in stock; a sales point line of the same goods earlier today.
        exec("insert into goods (\"商品编号\", \"商品名称\", \"商品条码\", \"预售价\", \"商品数量\", \"折扣\") values "
             "('T1', '茶叶', '690009', ?, ?, ?)",
             {rt::Value(rt::Decimal::fromText("12.50")), rt::Value(rt::Decimal(2)), rt::Value(rt::Decimal(1))});
        exec("insert into member_consumption_line (id, bianhao, name, jia, shu, jine, b_3) values "
             "('P1', 'T1', '茶叶', 125000, 10000, 125000, datetime('now', 'localtime'))");
    }
    void TearDown() override {
        GoodsTest::TearDown();
        widgets::setPrintDeviceProvider({});
    }

    // The card's member buys `qty` of the goods and settles from the card's balance.
    void memberBuys(const std::string& code, const std::string& qty) {
        auto w = openWindow<card::w_out>("w_out");
        rt::user::type(*w->sle_1, "10000001");
        rt::user::key(*w->sle_1, rt::KeyEnter);
        if (w->dw_1->RowCount() == 0 || !w->dw_1->GetItem(w->dw_1->GetRow(), "name").isNull())
            rt::user::key(*w->dw_1, rt::KeyDown);
        w->dw_1->SetColumn("bianhao");
        w->dw_1->SetText(code);
        rt::user::key(*w->dw_1, rt::KeyEnter);
        w->dw_1->SetColumn("shu");
        w->dw_1->SetText(qty);
        w->dw_1->triggerEvent("editchanged", rt::EventArgs{rt::Value(w->dw_1->GetRow()), rt::Value("shu"), rt::Value(qty)});
        click(*w->cb_2);
        auto* sk = dynamic_cast<card::w_out_sk*>(rt::app().openWindows().back().get());
        ASSERT_NE(sk, nullptr) << lastText();
        const rt::Ref<rt::Window> skOpen(sk);  // outlives the window's close
        rt::user::type(*sk->sle_car_pass, "123");
        click(*sk->cb_2);
        ASSERT_FALSE(skOpen.isValid()) << lastText();
        rt::close(*w);
    }

    struct Forwarding : rt::dw::PrintDevice {
        explicit Forwarding(rt::dw::RecordingPrintDevice& r) : r_(r) {}
        bool open(const rt::dw::PrintJobSettings& s) override { return r_.open(s); }
        rt::draw::Canvas* beginPage() override { return r_.beginPage(); }
        bool endPage() override { return r_.endPage(); }
        bool writeRaw(std::string_view b) override { return r_.writeRaw(b); }
        bool close() override { return r_.close(); }
        void cancel() override { r_.cancel(); }
        rt::dw::RecordingPrintDevice& r_;
    };
    rt::dw::RecordingPrintDevice printer;
};

TEST_F(MemberSalesTest, AMemberConsumptionSaleShowsInTheSalesByNameAndTheNegativeStockList) {
    memberBuys("T1", "3");
    ASSERT_EQ(count("select count(*) from member_consumption"), 1);
    EXPECT_EQ(stock("T1"), rt::Decimal(-1));

    // Both reports of one goods item's sales: the sales point's line and the member's, 1 + 3 units.
    for (const char* cls : {"w_goods_simple_search_totile", "w_goods_sale_store_search"}) {
        auto w = openWindow<inventory::w_pick_report>(cls);
        rt::user::type(*w->sle_1, "茶");
        w->ue_key_down(rt::KeyEnter);  // the name, or the barcode and the name, as the window commits it
        rt::user::key(*w, rt::KeyF4);
        ASSERT_EQ(w->dw_1->RowCount(), 1) << cls << ": " << lastText();
        EXPECT_EQ(w->dw_1->GetItemDecimal(1, "shu"), rt::Decimal(4)) << cls;
        EXPECT_EQ(w->dw_1->GetItemDecimal(1, "jine"), rt::Decimal(50)) << cls;
        rt::close(*w);
    }

    // The sale took the stock below zero: the goods is on the negative-stock list.
    auto neg = openWindow<inventory::w_goods_negative_storage>("w_goods_negative_storage");
    ASSERT_EQ(neg->dw_1->RowCount(), 1);
    EXPECT_EQ(neg->dw_1->GetItemString(1, "商品编号"), "T1");
    EXPECT_EQ(neg->dw_1->GetItemDecimal(1, "商品数量"), rt::Decimal(-1));
}

}  // namespace
}  // namespace goodstest
