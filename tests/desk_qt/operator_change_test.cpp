// A change of operator while the frame is open (更换用户, logging in again through the login window's
// widgets): the board's banner names the new operator and its table menu follows the new operator's rights.
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "tests/common/qt_input.h"
#include "tests/toolbar/board_fixture.h"
#include "tests/toolbar/toolbar_fixture.h"
#include "toolbar/w_main_splash.h"

namespace deskqt {
namespace {

class OperatorChangeOnScreen : public tbtest::ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        toolbar::registerBoardClasses();
        for (const std::string& c : boardtest::standInClasses()) tbtest::registerStandIn(c);
        exec("insert into room_type values ('01', '大厅')");
        exec("insert into dining_table (餐台编号, 包厢类型, 餐台状态, 餐台名称) values ('A02', '大厅', '占用', '大厅2号')");
        exec("insert into bill (主单餐台, 餐台类型, 包厢类型, 宾客人数, 开台时间) values "
             "('A02', 'A02', '大厅', 2, '2026-12-16 09:15:00')");
        for (const char* id : {"amy", "bob"}) {
            exec("insert into app_user (u_id, u_name, u_password, qx) values (?, ?, ?, '1')",
                 {rt::Value(id), rt::Value(std::string("姓名") + id), rt::Value(rt::hashPassword("pw"))});
            grantAll(id);
        }
        // bob may not add to a bill: the board's double-click on an occupied table opens nothing for him.
        exec("update user_right set abled = '0' where u_id = 'bob' and item_text = '增加消费（T）'");
        screen = std::make_unique<qtinput::Screen>(*app);
    }
    void TearDown() override {
        // The screen reads the application as it goes (it takes its renderer back): it goes first, while the
        // application the base class frees is still there.
        screen.reset();
        ToolbarTest::TearDown();
    }
    toolbar::w_main_splash* board() { return dynamic_cast<toolbar::w_main_splash*>(rt::app().findWindow("w_main_splash")); }
    // What a double-click on the occupied table opens ("" for nothing).
    std::string doubleClickOccupied() {
        tbtest::openedLog().clear();
        int at = 0;
        for (int i = 1; i <= board()->lv_1->totalItems(); ++i)
            if (board()->lv_1->item(i)->label == "A02") at = i;
        rt::user::doubleClickItem(*board()->lv_1, at);
        return tbtest::openedLog().empty() ? std::string() : tbtest::openedLog().front().cls;
    }
    std::unique_ptr<qtinput::Screen> screen;
};

TEST_F(OperatorChangeOnScreen, TheBoardFollowsTheOperatorWhoLoggedInAgain) {
    ASSERT_TRUE(start());
    login("amy", "pw");
    qtinput::settle();  // the frame opens from the posted events the Qt loop runs
    ASSERT_NE(frame(), nullptr);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->dw_4->Describe("st_user.text"), " 当前操作员:amy");
    EXPECT_EQ(doubleClickOccupied(), "w_customer_strart_sale");

    rt::user::choose(item("m_更换用户（w）"));
    toolbar::w_login* l = loginWindow();
    ASSERT_NE(l, nullptr);
    screen->activate(*l);
    auto* users = screen->as<QComboBox>(*l->ddlb_1);
    ASSERT_NE(users, nullptr);
    const int bob = users->findText(QStringLiteral("bob"));
    ASSERT_GE(bob, 0);
    users->setFocus();
    for (int i = 0; i < 10 && users->currentIndex() < bob; ++i) qtinput::key(users, Qt::Key_Down);
    EXPECT_EQ(l->ddlb_1->text(), "bob");
    qtinput::click(screen->widget(*l->sle_1));
    qtinput::type(QStringLiteral("pw"));
    qtinput::click(screen->widget(*l->cb_1));
    EXPECT_EQ(loginWindow(), nullptr);

    EXPECT_EQ(corefun::globals().g_operator.user_id, "bob");
    EXPECT_EQ(board()->dw_4->Describe("st_user.text"), " 当前操作员:bob");
    EXPECT_EQ(doubleClickOccupied(), "");
}

}  // namespace
}  // namespace deskqt
