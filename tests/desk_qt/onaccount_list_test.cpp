// 挂帐处理 on the Qt front end with thousands of bills on account: the window opens within a second, lists
// every bill newest first, and a click on one shows its lines.
#include <QElapsedTimer>
#include <QTreeWidget>

#include "tests/common/qt_input.h"
#include "tests/tableservice/co_fixture.h"

namespace deskqt {
namespace {

using tableservice::w_customer_tale_check_out_leave;

class OnAccountListOnScreen : public cotest::CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        screen = std::make_unique<qtinput::Screen>(application);
    }
    void TearDown() override {
        CheckoutTest::TearDown();
        screen.reset();
    }
    // `n` copies of on-account bill `of` (its lines with it), numbered 2612140xxxxx, an hour apart on the
    // day before its own.
    void copyBill(const std::string& of, int n) {
        const std::string numbers =
            "with recursive k(i) as (select 1 union all select i + 1 from k where i < " + std::to_string(n) + ") ";
        const std::string no = "printf('2612140%05d', k.i)";
        const std::string at = "datetime('2026-12-14 00:00:00', '-' || (k.i * 60) || ' minutes')";
        exec(numbers +
                 "insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 备注, 结账方式, 开台时间, "
                 "餐台编号, 挂帐单位) select " + no + ", 应收金额, 实收金额, 宾客支付, 找零, 操作员, " + at +
                 ", 备注, 结账方式, " + at + ", 餐台编号, 挂帐单位 from k, checkout where 单号 = ?",
             {rt::Value(of)});
        exec(numbers +
                 "insert into bill_history (单号, 餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间, 操作员, 结账时间, 结账操作员, "
                 "结账方式, 主单餐台, 餐台类型, 包厢类型) select " + no + ", 餐台编号, 消费项目, 单价, 数量, 总金, " + at +
                 ", 操作员, " + at + ", 结账操作员, 结账方式, 主单餐台, 餐台类型, 包厢类型 from k, bill_history where 单号 = ? "
                 "order by k.i, id",
             {rt::Value(of)});
    }

    std::unique_ptr<qtinput::Screen> screen;
};

// Before, each bill inserted rebuilt the whole tree on the screen: 2,000 bills took 24 s to open.
TEST_F(OnAccountListOnScreen, ThousandsOfBillsOpenWithinASecondNewestFirst) {
    const std::string demo = text("select 单号 from checkout where 结账方式 = '挂帐'");
    ASSERT_FALSE(demo.empty());
    const int copies = 2000;
    copyBill(demo, copies);
    const long long lines = count("select count(*) from bill_history where 单号 = ?", {rt::Value(demo)});
    ASSERT_GT(lines, 0);

    QElapsedTimer clock;
    clock.start();
    auto opened = rt::open("w_customer_tale_check_out_leave");
    auto& w = *dynamic_cast<w_customer_tale_check_out_leave*>(opened.get());
    screen->activate(w);
    const qint64 ms = clock.elapsed();
    EXPECT_LT(ms, 1000) << "挂帐处理 took " << ms << " ms to open on " << copies + 1 << " bills on account";

    auto* tree = screen->as<QTreeWidget>(*w.tv_1);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), copies + 1);
    // Newest first: the demo's bill of the day before, then the copies from the latest back.
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), demo);
    EXPECT_EQ(tree->topLevelItem(1)->text(0).toStdString(), "261214000001");
    EXPECT_EQ(tree->topLevelItem(copies)->text(0).toStdString(), "261214002000");

    QTreeWidgetItem* pick = tree->topLevelItem(1);
    tree->scrollToItem(pick);
    qtinput::settle();
    qtinput::click(tree->viewport(), tree->visualItemRect(pick).center());
    EXPECT_EQ(w.cb_1->text(), "261214000001");
    EXPECT_EQ(w.dw_1->RowCount(), lines);
    EXPECT_EQ(w.dw_1->GetItemString(1, "单号"), "261214000001");
}

}  // namespace
}  // namespace deskqt
