// The card windows on the Qt front end: the card issuing window, the member consumption window with its
// check-out dialog and the points redemption window, shown offscreen over the demo restaurant with real
// entries and saved as pictures (CARD_SCREENSHOTS names the folder, else the test's folder).
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "card/card_registration.h"
#include "card/w_member_card_goods_duixian.h"
#include "card/w_member_make_card_start.h"
#include "card/w_out.h"
#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "tests/common/offscreen_app.h"
#include "tests/common/qt_database_test.h"

namespace {

namespace fs = std::filesystem;

// Each picture is taken from a live window, so the helpers need the front end and its widgets to
// exist still. Both are static and take all they use as arguments.
class CardShots : public QtDatabaseTest {
protected:
    // One pass can post further events, such as a layout that asks for a repaint, so the queue is
    // drained repeatedly. The fixed count of 20 keeps a window that never goes idle from hanging
    // the test.
    static void settle(QApplication& app) {
        for (int i = 0; i < 20; ++i) app.processEvents();
    }
    // A failed ASSERT here returns from this helper only. The test is marked failed, but its body
    // runs on to the next window.
    static void save(rt::qt::QtFrontEnd& front, QApplication& app, rt::Window& w, const std::string& name) {
        QWidget* widget = front.renderer().widgetOf(w);
        ASSERT_NE(widget, nullptr);
        settle(app);
        // The grab is of the top-level window holding the widget, so the picture shows the whole
        // window even if the renderer maps it to an inner widget.
        QImage shot = widget->window()->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const char* dir = std::getenv("CARD_SCREENSHOTS");
        const fs::path file = fs::path(dir ? dir : fs::current_path().string()) / name;
        EXPECT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG")) << file;
    }
};

TEST_F(CardShots, IssuingConsumptionAndRedemptionWindows) {
    {
        // The setup is committed before any window opens, and the unit's scope ends with this
        // block.
        rt::sql::UnitOfWork unit(tx);
        tx.execute("update print_setting set \"打印小票\" = 'f'");
        tx.execute("insert into redemption_goods (id, bianhao, name, \"商品数量\") values ('R1', 'B1', '纪念雨伞', ?)",
                   {rt::Value(rt::Decimal(20))});
        // An update adds no row, so goods_points must already hold R1 here. Its 50 points are what
        // the redemption line's jf is checked against at the end.
        tx.execute("update goods_points set \"兑换积分\" = ? where id = 'R1'", {rt::Value(rt::Decimal(50))});
        ASSERT_EQ(unit.commit(), 0);
    }
    // Both start as null strings, so a card still null after the query means that no enabled
    // stored-value card was found.
    rt::Value card = rt::Value::null(rt::Kind::String), goods = card;
    tx.selectInto("select \"会员卡号\" from member_card where \"卡状态\" = '启用' and \"卡类型\" = '储值卡' order by 1 limit 1", {&card});
    tx.selectInto("select \"商品编号\" from goods order by 1 limit 1", {&goods});
    ASSERT_FALSE(card.isNull());
    {
        // Declared before the front end, which refers to it, and so destroyed after it.
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        card::registerCardClasses();

        auto issue = rt::open<card::w_member_make_card_start>("w_member_make_card_start");
        ASSERT_TRUE(issue.isValid());
        for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{
                 {"会员卡号", "88880001"}, {"会员姓名", "韩梅梅"}, {"卡类型", "储值卡"}, {"卡状态", "启用"},
                 {"联系电话", "13800000000"}, {"卡密码", "1234"}, {"性别", "女"}})
            issue->dw_1->SetItem(1, c, rt::Value(v));
        save(front, qapp(), *issue, "card_issuing.png");
        // The typed record is not kept: its closing question is answered 否.
        testqt::answerNextMessageBox(QMessageBox::No);
        rt::close(*issue);

        auto out = rt::open<card::w_out>("w_out");
        ASSERT_TRUE(out.isValid());
        rt::user::type(*out->sle_1, card.toString());
        rt::user::key(*out->sle_1, rt::KeyEnter);
        ASSERT_EQ(out->dw_2->RowCount(), 1);
        out->dw_1->SetColumn("bianhao");
        out->dw_1->SetText(goods.toString());
        rt::user::key(*out->dw_1, rt::KeyEnter);
        out->dw_1->SetColumn("shu");
        out->dw_1->SetText("3");
        // SetText is followed by the event a keystroke would raise, carrying the row, the column
        // and the text typed so far.
        out->dw_1->triggerEvent("editchanged", rt::EventArgs{rt::Value(1L), rt::Value("shu"), rt::Value("3")});
        save(front, qapp(), *out, "member_consumption.png");
        rt::user::click(*out->cb_2);
        // The check-out dialog opened by the click is the last of the open windows. The class name
        // is checked before the picture is taken, so another window is not saved in its place.
        rt::Window* sk = application.openWindows().back().get();
        ASSERT_EQ(sk->className(), "w_out_sk");
        save(front, qapp(), *sk, "consumption_checkout.png");
        // The dialog is closed first, then the consumption window that opened it.
        rt::close(*sk);
        rt::close(*out);

        auto gift = rt::open<card::w_member_card_goods_duixian>("w_member_card_goods_duixian");
        ASSERT_TRUE(gift.isValid());
        rt::user::type(*gift->sle_1, card.toString());
        rt::user::key(*gift->sle_1, rt::KeyEnter);
        gift->wf_add_line();
        gift->dw_2->SetItem(1, "name", rt::Value("纪念雨伞"));
        gift->dw_2->SetColumn("shu");
        gift->dw_2->SetText("1");
        gift->dw_2->triggerEvent("editchanged", rt::EventArgs{rt::Value(1L), rt::Value("shu"), rt::Value("1")});
        // One piece at 50 points: 1 x 50 = 50.
        EXPECT_EQ(gift->dw_2->GetItemDecimal(1, "jf"), rt::Decimal(50));
        save(front, qapp(), *gift, "points_redemption.png");
        rt::close(*gift);
    }
}

}  // namespace
