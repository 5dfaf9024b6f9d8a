// The check-out's payment field on the Qt front end: however the cashier reaches 宾客支付 (the mouse, Tab, a
// click on a bill line), what is typed replaces the whole-money part, and the check-out stores what was typed.
#include <QLineEdit>

#include "tests/common/qt_input.h"
#include "tests/tableservice/co_fixture.h"

namespace deskqt {
namespace {

// Runs the check-out fixture's window on a Qt screen. A case opens a table's bill with openShown,
// finds the widgets behind the window's controls, sends mouse and key input to them, and then
// compares the widget's text, the control's text or the stored row.
class CheckoutOnScreen : public cotest::CheckoutTest {
public:  // the cases' ways of reaching the field use these
    void SetUp() override {
        CheckoutTest::SetUp();
        screen = std::make_unique<qtinput::Screen>(application);
    }
    void TearDown() override {
        CheckoutTest::TearDown();
        screen.reset();
    }
    Window& openShown(const std::string& table) {
        Window& w = openCheckout(table);
        screen->activate(w);
        return w;
    }
    QLineEdit* payment(Window& w) { return screen->as<QLineEdit>(*w.em_6); }
    // Null when the widget behind dw_1 is of another type, so the bill-line case checks the result
    // before clicking.
    rt::qt::DataWindowWidget* lines(Window& w) { return dynamic_cast<rt::qt::DataWindowWidget*>(screen->widget(*w.dw_1)); }

    std::unique_ptr<qtinput::Screen> screen;
};

TEST_F(CheckoutOnScreen, TypingAfterReachingThePaymentReplacesItsWholeMoney) {
    struct Way {
        const char* name;
        std::function<void(CheckoutOnScreen&, Window&)> reach;
    } ways[] = {
        {"mouse", [](CheckoutOnScreen& t, Window& w) {
             // Focus goes to another field first, so the click on the payment has to bring it
             // back.
             qtinput::click(t.screen->widget(*w.sle_1));
             QLineEdit* le = t.payment(w);
             qtinput::click(le, QPoint(le->width() - 4, le->height() / 2));  // after the text, where the caret lands
         }},
         {"tab", [](CheckoutOnScreen& t, Window& w) {
             QLineEdit* le = t.payment(w);
             qtinput::key(le, Qt::Key_Backtab, Qt::ShiftModifier);
             // A failed ASSERT in these lambdas returns from the lambda alone; the focus check in
             // the loop below still stops the test.
             ASSERT_NE(qtinput::focused(), le);
             qtinput::key(qtinput::focused(), Qt::Key_Tab);
         }},
         {"bill line", [](CheckoutOnScreen& t, Window& w) {
             auto* grid = t.lines(w);
             ASSERT_NE(grid, nullptr);
             const QPoint at = qtinput::rowPoint(*grid, 2);
             ASSERT_GE(at.x(), 0);
             qtinput::click(grid, at);
         }},
    };
    // Each way opens the bill afresh and closes it at the end, so the 100 typed in one pass is
    // gone and the next starts from 66.00 again.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Window& w = openShown("A03");
        ASSERT_EQ(payment(w)->text(), QStringLiteral("66.00"));
        way.reach(*this, w);
        ASSERT_EQ(qtinput::focused(), payment(w));
        // Only the "66" of "66.00" is selected, so typing 100 leaves the ".00" in place and gives
        // 100.00; the change is then 100 - 66 = 34.
        EXPECT_EQ(payment(w)->selectedText(), QStringLiteral("66"));
        qtinput::type(QStringLiteral("100"));
        EXPECT_EQ(payment(w)->text(), QStringLiteral("100.00"));
        EXPECT_EQ(w.em_6->text(), "100.00");
        EXPECT_EQ(screen->as<QLineEdit>(*w.em_7)->text(), QStringLiteral("34.00"));
        rt::close(w);
        qtinput::settle();
    }
}

TEST_F(CheckoutOnScreen, APaymentTypedAfterABillLineClickIsStored) {
    Window& w = openShown("A03");
    const QPoint at = qtinput::rowPoint(*lines(w), 1);
    ASSERT_GE(at.x(), 0);
    qtinput::click(lines(w), at);
    qtinput::type(QStringLiteral("100"));
    // Both answers are queued before the click that needs them, in the order they are used.
    driver.answer("yes");
    driver.answer("no");
    qtinput::click(screen->widget(*w.cb_20));
    // Due, paid and change of the one matching bill; comparing the whole vector also fails if a
    // second row was stored.
    EXPECT_EQ(rows("select money(应收金额), money(宾客支付), money(找零) from checkout where 单号 like '261216%'"),
              std::vector<std::string>{"66|100|34"});
}

}  // namespace
}  // namespace deskqt
