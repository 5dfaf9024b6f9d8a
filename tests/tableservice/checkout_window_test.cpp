// The check-out window: opening on a table and on a merged group, the guest tree, the bill view and its
// totals, and the payment boxes with their function keys.
#include "co_fixture.h"

#include "runtime/core/user.h"

namespace cotest {
namespace {

namespace user = rt::user;

TEST_F(CheckoutTest, OpensOnATableWithItsNumberLinesAndTotal) {
    Window& w = openCheckout("A03");
    EXPECT_EQ(w.cb_1->text(), "结帐单号:26121600001");
    EXPECT_EQ(corefun::globals().gs_checkout_no, "26121600001");
    EXPECT_EQ(w.cb_3->text(), "A03");
    EXPECT_EQ(w.is_checkout_table, "A03");
    EXPECT_EQ(w.is_master_table, "A03");
    EXPECT_EQ(w.dw_1->RowCount(), 3);
    EXPECT_EQ(w.cb_5->text(), "66.00");
    EXPECT_EQ(w.em_4->text(), "66.00");
    EXPECT_EQ(w.em_6->text(), "66.00");
    EXPECT_EQ(w.em_2->text(), "66.00");
    EXPECT_EQ(roots(*w.tv_1), std::vector<std::string>{"A03"});
    for (auto* b : {w.cb_18, w.cb_19, w.cb_20, w.cb_21}) EXPECT_TRUE(b->enabled());
    EXPECT_EQ(w.dw_1->Describe("datawindow.readonly"), "yes");
    // The whole-money part of the payment is selected for typing.
    EXPECT_EQ(w.focusedControl(), w.em_6);
    EXPECT_EQ(w.em_6->selectedText(), "66");
    EXPECT_EQ(w.is_checkout_type, "现金");
    // Closing without a check-out writes nothing; the next opening draws its number afresh.
    user::click(*w.cb_21);
    EXPECT_EQ(count("select count(*) from checkout where 单号 like '261216%'"), 0);
    EXPECT_EQ(openCheckout("A07").cb_1->text(), "结帐单号:26121600001");
}

TEST_F(CheckoutTest, RoomFeeIsALineAndInitialConsumptionIsNotAdded) {
    // B02 has a room-fee line of 100.00 and an initial consumption of 100.00 on its bill.
    Window& w = openCheckout("B02");
    EXPECT_EQ(w.dw_1->RowCount(), 4);
    EXPECT_EQ(w.em_4->text(), "404.00");  // 100 + 68 + 176 + 60 (the fee counted once, 初始消费 not at all)
}

TEST_F(CheckoutTest, MergedGroupShowsTheHeadWithItsMembersAndAMemberCannotSettleAlone) {
    merge("A07", "A03");
    merge("B02", "A03");
    Window& head = openCheckout("A03");
    EXPECT_EQ(roots(*head.tv_1), std::vector<std::string>{"A03"});
    const long h = itemOf(*head.tv_1, "A03");
    EXPECT_EQ(children(*head.tv_1, h), (std::vector<std::string>{"A07", "B02"}));
    EXPECT_EQ(head.tv_1->item(itemOf(*head.tv_1, "A07"))->pictureIndex, 2);
    EXPECT_EQ(head.dw_1->RowCount(), 9);
    EXPECT_EQ(head.em_4->text(), "496.00");
    user::click(*head.cb_21);

    Window& member = openCheckout("A07");
    EXPECT_EQ(member.is_master_table, "A03");
    for (auto* b : {member.cb_18, member.cb_19, member.cb_20, member.cb_21}) EXPECT_FALSE(b->enabled());
    // F3 in the change box does nothing while the button is disabled.
    user::key(*member.em_7, rt::KeyF3);
    EXPECT_EQ(messageCount(), 0u);
}

TEST_F(CheckoutTest, TreeClicksLoadTheGroupOrTheTableAndGateTheButtons) {
    merge("A07", "A03");
    Window& w = openCheckout("A03");
    // A click beside the items changes nothing.
    user::clickItem(*w.tv_1, 0);
    EXPECT_EQ(w.em_4->text(), "92.00");

    user::clickItem(*w.tv_1, itemOf(*w.tv_1, "A07"));
    EXPECT_EQ(w.dw_1->RowCount(), 2);
    EXPECT_EQ(w.cb_3->text(), "A07");
    EXPECT_EQ(w.em_4->text(), "26.00");
    for (auto* b : {w.cb_18, w.cb_19, w.cb_20, w.cb_21}) EXPECT_FALSE(b->enabled());

    user::clickItem(*w.tv_1, itemOf(*w.tv_1, "A03"));
    EXPECT_EQ(w.dw_1->RowCount(), 5);
    EXPECT_EQ(w.dw_4->RowCount(), 2);
    EXPECT_EQ(w.cb_3->text(), "A03");
    EXPECT_EQ(w.is_checkout_table, "A03");
    EXPECT_EQ(w.cb_5->text(), "92.00");
    EXPECT_EQ(w.cb_22->text(), "结帐区:A03总金额为[:92.00]元");
    for (auto* b : {w.cb_18, w.cb_19, w.cb_20, w.cb_21}) EXPECT_TRUE(b->enabled());

    // A discount of 9.5 tenths: 95 per cent of the total is due, exactly.
    w.id_discount = rt::Decimal::fromText("9.5");
    user::clickItem(*w.tv_1, itemOf(*w.tv_1, "A03"));
    EXPECT_EQ(w.cb_5->text(), "92.00");
    EXPECT_EQ(w.em_4->text(), "87.40");
    EXPECT_EQ(w.cb_22->text(), "结帐区:A03总金额为[:87.40]元");
    EXPECT_EQ(w.id_total.toDecimal(), rt::Decimal::fromText("87.4"));
}

TEST_F(CheckoutTest, PlaceholderWhenNoBillIsFound) {
    exec("update dining_table set 餐台状态 = '占用' where 餐台编号 = 'A01'");
    Window& w = openCheckout("A01");
    EXPECT_EQ(roots(*w.tv_1), std::vector<std::string>{"无在店宾客"});
    EXPECT_EQ(w.dw_1->RowCount(), 0);
    EXPECT_EQ(w.em_4->text(), "0.00");
    user::clickItem(*w.tv_1, itemOf(*w.tv_1, "无在店宾客"));
    EXPECT_EQ(w.cb_22->text(), "结帐区:无在店宾客总金额为[:0.00]元");
    EXPECT_EQ(w.cb_3->text(), "A01");
}

TEST_F(CheckoutTest, PaymentBoxesFollowTheGuestPaymentExactly) {
    openBill("A01", {{"套餐", "158"}});
    Window& w = openCheckout("A01");
    struct Case {
        const char* typed;
        const char* received;
        const char* change;
    } cases[] = {{"200", "200.00", "42.00"}, {"100.5", "100.50", "-57.50"}, {"", "0.00", "-158.00"},
                 {"abc", "0.00", "-158.00"}, {"158.01", "158.01", "0.01"}};
    for (const Case& c : cases) {
        user::type(*w.em_6, c.typed);
        EXPECT_EQ(w.em_2->text(), c.received) << c.typed;
        EXPECT_EQ(w.em_7->text(), c.change) << c.typed;
    }
    // Entering the payment box selects its whole-money part; a bill line click goes there too.
    user::type(*w.em_6, "158");
    user::focus(*w.sle_1);
    w.em_6->setMaskedText("1234.50");
    tstest::TableTest::clickRow(*w.dw_1, 1);
    EXPECT_EQ(w.focusedControl(), w.em_6);
    EXPECT_EQ(w.em_6->selectedText(), "1234");
    // A click on the header (row 0) does not move the focus.
    user::focus(*w.sle_1);
    tstest::TableTest::clickRow(*w.dw_1, 0);
    EXPECT_EQ(w.focusedControl(), w.sle_1);
}

TEST_F(CheckoutTest, FunctionKeysPressTheEnabledButtons) {
    Window& w = openCheckout("A03");
    // F3: the ordinary check-out asks its question (No ends it).
    driver.answer("no");
    user::key(*w.em_7, rt::KeyF3);
    ASSERT_EQ(messageCount(), 1u);
    EXPECT_EQ(lastMessage()->title, "提问:");
    EXPECT_EQ(lastMessage()->text, "<A03>确实要结帐吗?");
    // The same from the remark field, the payment field and the bill lines: once each.
    for (rt::Control* c : std::initializer_list<rt::Control*>{w.sle_1, w.em_6, w.dw_1}) {
        driver.answer("no");
        user::key(*c, rt::KeyF3);
        EXPECT_EQ(messageCount(), 1u + (c == w.sle_1 ? 1 : c == w.em_6 ? 2 : 3)) << c->name();
    }
    // Enter held with F9 does nothing.
    rt::app().setKeyDown(rt::KeyEnter, true);
    user::key(*w.em_7, rt::KeyF9);
    rt::app().setKeyDown(rt::KeyEnter, false);
    EXPECT_EQ(messageCount(), 4u);
    // F4 closes the window.
    const rt::Ref<rt::Object> alive(&w);  // `w` itself is gone once the window closes
    user::key(*w.em_7, rt::KeyF4);
    EXPECT_FALSE(alive.isValid());
    EXPECT_EQ(count("select count(*) from bill where 主单餐台 = 'A03'"), 1);
}

TEST_F(CheckoutTest, TypeFollowsTheRadioButtons) {
    Window& w = openCheckout("A03");
    user::click(*w.rb_2);
    user::click(*w.rb_1);
    EXPECT_EQ(w.is_checkout_type, "现金");
    user::click(*w.rb_4);
    EXPECT_EQ(w.is_checkout_type, "免费");
    EXPECT_FALSE(w.rb_1->checked());
}

TEST_F(CheckoutTest, A4SwitchChoosesTheA4BillLayout) {
    exec("update print_setting set 结账单格式 = 'dataw_bill', A4格式 = '0'");
    Window& w = openCheckout("A03");
    EXPECT_EQ(w.dw_5->DataObject(), "dataw_bill");
    user::click(*w.cb_21);
    exec("update print_setting set A4格式 = '1'");
    EXPECT_EQ(openCheckout("A07").dw_5->DataObject(), "dataw_a4");
}

}  // namespace
}  // namespace cotest
