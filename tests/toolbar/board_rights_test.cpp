// The board's rights check as the login leaves it: the operator logs in through the login window, the frame
// opens the real board, and the board decides from the operator's code and the installation's exemption code.
#include <fstream>

#include "tests/toolbar/board_fixture.h"
#include "tests/toolbar/toolbar_fixture.h"

namespace {

using tbtest::openedLog;

class BoardRightsTest : public tbtest::ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        toolbar::registerBoardClasses();  // the real board instead of the toolbar tests' stand-in
        for (const std::string& c : boardtest::standInClasses()) tbtest::registerStandIn(c);
        exec("insert into room_type values ('01', '大厅')");
        exec("insert into dining_table (餐台编号, 包厢类型, 餐台状态, 餐台名称) values "
             "('A01', '大厅', '可供', '大厅1号'), ('A02', '大厅', '占用', '大厅2号')");
        exec("insert into bill (主单餐台, 餐台类型, 包厢类型, 宾客人数, 开台时间) values "
             "('A02', 'A02', '大厅', 2, '2026-12-16 09:15:00')");
    }
    // A user with a password, a code (mdbh; null for none) and every right but "增加消费（T）".
    void addOperator(const std::string& id, const rt::Value& code) {
        exec("insert into app_user (u_id, u_name, u_password, mdbh, qx) values (?, ?, ?, ?, '1')",
             {rt::Value(id), rt::Value("姓名" + id), rt::Value(rt::hashPassword("pw")), code});
        grantAll(id);
        exec("update user_right set abled = '0' where u_id = ? and item_text = '增加消费（T）'", {rt::Value(id)});
    }
    toolbar::w_main_splash* realBoard() {
        return dynamic_cast<toolbar::w_main_splash*>(rt::app().findWindow("w_main_splash"));
    }
    int indexOf(toolbar::w_main_splash& b, const std::string& label) {
        for (int i = 1; i <= b.lv_1->totalItems(); ++i)
            if (b.lv_1->item(i)->label == label) return i;
        return -1;
    }
    // Logs in, double-clicks the occupied table, and answers the class the board opened ("" for none).
    std::string doubleClickOccupiedAs(const std::string& user) {
        startAndLogin(user, "pw");
        toolbar::w_main_splash* b = realBoard();
        if (!b) {
            ADD_FAILURE() << "no board for " << user;
            return "?";
        }
        openedLog().clear();
        rt::user::doubleClickItem(*b->lv_1, indexOf(*b, "A02"));
        return openedLog().empty() ? std::string() : openedLog().front().cls;
    }
};

TEST_F(BoardRightsTest, OnlySysAndTheExemptionCodeSkipTheCheck) {
    std::ofstream("install.ini") << "[install]\nboard_exempt_code=X99\n";
    struct Case {
        const char* user;
        rt::Value code;
        const char* opened;  // what a double-click on the occupied table opens
    };
    const std::vector<Case> cases = {
        {"nocode", rt::Value::null(rt::Kind::String), ""},  // no code: checked, the denied right holds
        {"empty", rt::Value(""), ""},
        {"other", rt::Value("B01"), ""},
        {"exempt", rt::Value("X99"), "w_customer_strart_sale"},  // exempt: the board checks nothing
    };
    for (const Case& c : cases) addOperator(c.user, c.code);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(doubleClickOccupiedAs(c.user), c.opened);
        // A permitted command still opens for every one of them: the free table opens a bill.
        openedLog().clear();
        rt::user::doubleClickItem(*realBoard()->lv_1, indexOf(*realBoard(), "A01"));
        ASSERT_FALSE(openedLog().empty());
        EXPECT_EQ(openedLog().front().cls, "w_customer_strart_table");
        EXPECT_FALSE(app->ended());
        // Back to a fresh start for the next operator.
        restartProgram();
    }
}

TEST_F(BoardRightsTest, WithoutAnExemptionCodeSettingEveryoneButSysIsChecked) {
    // No setting: an operator whose code is empty is not taken for exempt.
    addOperator("nocode", rt::Value::null(rt::Kind::String));
    EXPECT_EQ(doubleClickOccupiedAs("nocode"), "");
}

TEST_F(BoardRightsTest, SysOpensTheBoardWithoutRightsRows) {
    exec("update app_user set u_password = ? where u_id = 'sys'", {rt::Value(rt::hashPassword("pw"))});
    EXPECT_EQ(doubleClickOccupiedAs("sys"), "w_customer_strart_sale");
    EXPECT_FALSE(app->ended());
}

TEST_F(BoardRightsTest, AnOperatorWithoutRightsRowsIsStoppedByTheBoard) {
    // A code that is not the exemption code: the board looks for rights rows and finds none.
    std::ofstream("install.ini") << "[install]\nboard_exempt_code=X99\n";
    exec("insert into app_user (u_id, u_name, u_password, mdbh, qx) values ('carl', 'C', ?, 'C01', '1')",
         {rt::Value(rt::hashPassword("pw"))});
    ASSERT_TRUE(start());
    driver->answer(1);
    login("carl", "pw");
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "警告");
    EXPECT_EQ(lastMessage()->text, "未找到相应的用户权限，请重新设置用户权限！");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::StopSign);
}

}  // namespace
