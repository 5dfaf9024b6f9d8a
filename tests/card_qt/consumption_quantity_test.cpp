// Member consumption typed as a cashier types it, through the toolkit's input events: the card number into
// its field, the goods code and then two quantities in turn into the goods line. The line is charged for the
// quantity on screen each time, not for the one typed before it.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include "card/card_registration.h"
#include "card/w_out.h"
#include "corefun/globals.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "tests/common/qt_database_test.h"
#include "tests/runtime/qt/grid_input.h"

namespace {

using ConsumptionQuantity = QtDatabaseTest;

TEST_F(ConsumptionQuantity, EachTypedQuantityIsChargedAsTyped) {
    rt::Value card = rt::Value::null(rt::Kind::String), goods = card;
    tx.selectInto("select \"会员卡号\" from member_card where \"卡状态\" = '启用' and \"卡类型\" = '储值卡' order by 1 limit 1", {&card});
    tx.selectInto("select \"商品编号\" from goods order by 1 limit 1", {&goods});
    ASSERT_FALSE(card.isNull());
    ASSERT_FALSE(goods.isNull());
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        card::registerCardClasses();
        auto out = rt::open<card::w_out>("w_out");
        ASSERT_TRUE(out.isValid());
        QWidget* top = front.renderer().widgetOf(*out)->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        gridinput::settle();

        auto* cardField = qobject_cast<QLineEdit*>(front.renderer().widgetOf(*out->sle_1));
        ASSERT_NE(cardField, nullptr);
        gridinput::userClick(cardField, cardField->rect().center());
        QTest::keyClicks(cardField, QString::fromStdString(card.toString()));
        QTest::keyClick(cardField, Qt::Key_Return);
        gridinput::settle();
        ASSERT_EQ(out->dw_2->RowCount(), 1);
        ASSERT_EQ(out->dw_1->RowCount(), 1);

        auto* lines = dynamic_cast<rt::qt::DataWindowWidget*>(front.renderer().widgetOf(*out->dw_1));
        ASSERT_NE(lines, nullptr);
        lines->refresh();
        auto* code = qobject_cast<QLineEdit*>(gridinput::openCell(*lines, "bianhao", 1));
        ASSERT_NE(code, nullptr);
        QTest::keyClicks(code, QString::fromStdString(goods.toString()));
        QTest::keyClick(code, Qt::Key_Return);
        gridinput::settle();
        ASSERT_FALSE(out->dw_1->GetItem(1, "name").isNull()) << "the goods code was looked up";
        // The price with the card's discount: the amount of one.
        const rt::Decimal unit = *(out->dw_1->GetItemDecimal(1, "jia") * out->dw_1->GetItemDecimal(1, "zk")).div(rt::Decimal(100));
        ASSERT_GT(unit, rt::Decimal(0));

        for (const char* quantity : {"2", "3"}) {
            SCOPED_TRACE(quantity);
            auto* shu = qobject_cast<QLineEdit*>(gridinput::openCell(*lines, "shu", 1));
            ASSERT_NE(shu, nullptr);
            shu->selectAll();
            QTest::keyClicks(shu, quantity);
            // Charged while typed, before the cell is left.
            EXPECT_EQ(out->dw_1->GetItemDecimal(1, "jine"), unit * rt::Decimal(std::atoi(quantity)));
            QTest::keyClick(shu, Qt::Key_Tab);
            gridinput::settle();
            EXPECT_EQ(out->dw_1->GetItemDecimal(1, "shu"), rt::Decimal(std::atoi(quantity)));
            EXPECT_EQ(out->dw_1->GetItemDecimal(1, "jine"), unit * rt::Decimal(std::atoi(quantity)));
        }
        rt::close(*out);
    }
}

}  // namespace
