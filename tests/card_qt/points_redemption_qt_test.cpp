// The points redemption windows on screen, driven through the toolkit's input events: the desk's window
// reads its goods list again as the list opens and moves on with Enter; the redemption from the menu
// follows the size the user gives it.
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>


#include "card/card_registration.h"
#include "card/w_dj_oup.h"
#include "card/w_dj_oup1.h"
#include "card/w_member_card_goods_duixian.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/unit_of_work.h"
#include "tests/common/qt_database_test.h"
#include "tests/runtime/qt/grid_input.h"

namespace {

class RedemptionOnScreen : public QtDatabaseTest {
protected:
    void SetUp() override {
        QtDatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        card = rt::Value::null(rt::Kind::String);
        tx.selectInto("select \"会员卡号\" from member_card where \"卡状态\" = '启用' order by 1 limit 1", {&card});
        ASSERT_FALSE(card.isNull());
    }
    // The card typed into its field and Enter, as the cashier does.
    void typeCard(rt::qt::QtFrontEnd& front, rt::SingleLineEdit& field) {
        auto* edit = qobject_cast<QLineEdit*>(front.renderer().widgetOf(field));
        ASSERT_NE(edit, nullptr);
        gridinput::userClick(edit, edit->rect().center());
        QTest::keyClicks(edit, QString::fromStdString(card.toString()));
        QTest::keyClick(edit, Qt::Key_Return);
        gridinput::settle();
    }
    void press(rt::qt::QtFrontEnd& front, rt::CommandButton& b) {
        QWidget* w = front.renderer().widgetOf(b);
        ASSERT_NE(w, nullptr);
        gridinput::userClick(w, w->rect().center());
    }

    rt::Value card;
};

TEST_F(RedemptionOnScreen, TheGoodsListIsReadAgainAsItOpensAndEnterMovesOn) {
    rt::Application application;
    rt::qt::QtFrontEnd front(application);
    card::registerCardClasses();
    auto w = rt::open<card::w_member_card_goods_duixian>("w_member_card_goods_duixian");
    ASSERT_TRUE(w.isValid());
    QWidget* top = front.renderer().widgetOf(*w)->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    gridinput::settle();
    typeCard(front, *w->sle_1);
    ASSERT_EQ(w->is_card_no, card.toString());
    press(front, *w->cb_1);
    ASSERT_EQ(w->dw_2->RowCount(), 1);

    auto* lines = dynamic_cast<rt::qt::DataWindowWidget*>(front.renderer().widgetOf(*w->dw_2));
    ASSERT_NE(lines, nullptr);
    lines->refresh();
    auto* box = qobject_cast<QComboBox*>(gridinput::openCell(*lines, "name", 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->findText(QStringLiteral("电饭煲")), -1);
    {
        // Another desk adds a redemption goods while the list is closed.
        rt::sql::UnitOfWork unit(tx);
        ASSERT_TRUE(unit.ok());
        ASSERT_EQ(tx.execute("insert into redemption_goods (id, bianhao, name, 商品数量) values ('26010100000009', 'D009', '电饭煲', 50000)"), 0)
            << tx.SQLErrText;
        ASSERT_EQ(unit.commit(), 0);
    }
    QTest::keyClick(box, Qt::Key_F4);  // the list opens
    gridinput::settle();
    const int at = box->findText(QStringLiteral("电饭煲"));
    ASSERT_GE(at, 0) << "the list was read again as it opened";
    EXPECT_GE(box->findText(QStringLiteral("保温杯")), 0);
    box->view()->setCurrentIndex(box->model()->index(at, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    gridinput::settle();
    EXPECT_EQ(w->dw_2->GetItemString(1, "name"), "电饭煲");

    // Enter in the goods column goes on to the quantity, whose editor takes the typing.
    box = qobject_cast<QComboBox*>(gridinput::openCell(*lines, "name", 1));
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Return);
    gridinput::settle();
    EXPECT_EQ(w->dw_2->GetColumnName(), "shu");
    EXPECT_EQ(w->dw_2->GetRow(), 1);
    // The line is dropped as 删除商品 drops it, so the close has no unredeemed line to ask about.
    w->dw_2->RowsDiscard(1, 1, rt::dw::Buffer::Primary);
    rt::close(*w);
    EXPECT_FALSE(w.isValid());
}

TEST_F(RedemptionOnScreen, TheMenusRedemptionKeepsItsLayoutInProportion) {
    rt::Application application;
    rt::qt::QtFrontEnd front(application);
    card::registerCardClasses();
    for (const char* cls : {"w_dj_oup", "w_dj_oup1"}) {
        SCOPED_TRACE(cls);
        auto w = rt::open<card::w_dj_oup>(cls);
        ASSERT_TRUE(w.isValid());
        EXPECT_TRUE(w->isA("w_autosize_other"));
        EXPECT_TRUE(w->resizable());
        gridinput::settle();
        QWidget* top = front.renderer().widgetOf(*w)->window();
        const int x0 = w->cb_8->x(), w0 = w->dw_1->width();
        // The user makes the window half as wide again.
        top->resize(top->width() * 3 / 2, top->height());
        gridinput::settle();
        EXPECT_NEAR(w->cb_8->x(), x0 * 1.5, x0 * 0.03);
        EXPECT_NEAR(w->dw_1->width(), w0 * 1.5, w0 * 0.03);
        // The widgets follow the model.
        EXPECT_EQ(front.renderer().widgetOf(*w->cb_8)->x(), rt::unitsToPixelsX(w->cb_8->x()));
        // Still the redemption: the card is tested as typed.
        typeCard(front, *w->sle_1);
        EXPECT_EQ(w->is_card_no, card.toString());
        rt::close(*w);
    }
}

}  // namespace
