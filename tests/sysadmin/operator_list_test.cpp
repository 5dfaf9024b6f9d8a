// The operator list and its editable-list ancestor: rows added and edited in place and saved with one
// commit, passwords stored hashed, and the two delete paths (with and without the user's rights rows).
#include "sa_fixture.h"

#include "error/f_error_trap.h"
#include "error/w_error_trap.h"
#include "sysadmin/user_records.h"
#include "sysadmin/w_rybm.h"

namespace satest {
namespace {

using sysadmin::w_rybm;

class OperatorListTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        addUser("amy", rt::Value("pw"));
        exec("insert into user_right (u_id, menu_name, item_name, item_text, abled) values "
             "('amy', 'm_main', 'm_a', 'A', '1'), ('amy', 'm_main', 'm_b', 'B', '0')");
        loginAs("admin");
        error_lib::registerClasses();
    }
    w_rybm* openList() { return rt::open("w_rybm").cast<w_rybm>().get(); }
    bool isOpen() { return application.findWindow("w_rybm") != nullptr; }
    long rowOf(w_rybm& w, const std::string& id) {
        for (long r = 1; r <= w.dw_1->RowCount(); ++r)
            if (w.dw_1->GetItemString(r, "u_id") == id) return r;
        return 0;
    }
    void typeIn(w_rybm& w, const char* column, const std::string& text) {
        w.dw_1->SetColumn(column);
        w.dw_1->SetText(text);
        w.dw_1->AcceptText();
    }
};

TEST_F(OperatorListTest, AddedUserIsSavedWithAHashedPassword) {
    auto* w = openList();
    // admin, amy: the built-in "sys" is listed nowhere, and a save leaves its row as it is
    EXPECT_EQ(w->dw_1->RowCount(), 2);
    EXPECT_EQ(rowOf(*w, "sys"), 0);
    rt::user::click(*w->cb_1);
    ASSERT_EQ(w->dw_1->GetRow(), 3);
    typeIn(*w, "u_id", "bob");
    typeIn(*w, "u_name", "鲍勃");
    typeIn(*w, "u_password", "Bob密码");
    typeIn(*w, "qx", "1");
    driver.answer("ok");
    rt::user::click(*w->cb_3);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "数据");
    EXPECT_EQ(lastMessage()->text, "数据保存成功！");
    const rt::Value stored = value("select u_password from app_user where u_id = 'bob'");
    EXPECT_TRUE(rt::isPasswordHash(stored.toString()));
    EXPECT_TRUE(rt::verifyPassword("Bob密码", stored));
    // an edit of another column keeps the stored hash as it is
    typeIn(*w, "u_name", "鲍勃二");
    driver.answer("ok");
    rt::user::click(*w->cb_3);
    EXPECT_EQ(text("select u_password from app_user where u_id = 'bob'"), stored.toString());
    EXPECT_EQ(text("select u_name from app_user where u_id = 'bob'"), "鲍勃二");
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'sys' and u_password is null and qx = '1'"), 1);
    EXPECT_EQ(rowOf(*w, "sys"), 0);
}

TEST_F(OperatorListTest, DuplicateIdFailsAndKeepsTheRow) {
    auto* w = openList();
    rt::user::click(*w->cb_1);
    typeIn(*w, "u_id", "amy");
    typeIn(*w, "u_password", "Amy2");
    driver.answer("ok");
    const size_t before = messageCount();
    rt::user::click(*w->cb_3);
    // The list keeps the database's refusal to itself: the save's own message is the one said.
    EXPECT_EQ(messageCount(), before + 1);
    EXPECT_EQ(lastMessage()->text, "数据保存失败！");
    EXPECT_EQ(w->dw_1->RowCount(), 3);
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'amy'"), 1);
    EXPECT_FALSE(tx->inUnitOfWork());
    // Ctrl+S through the ancestor's save: its own failure message alone
    driver.answer("ok");
    rt::user::key(*w->dw_1, 'S', rt::KeyFlagCtrl);
    EXPECT_EQ(messageCount(), before + 2);
    EXPECT_FALSE(std::filesystem::exists("err_info.txt"));
    EXPECT_EQ(lastMessage()->title, "警告!");
    EXPECT_EQ(lastMessage()->text, "数据保存失败！\r\n有可能是输入的记录重复，请检查！");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::StopSign);
    // closing asks; No keeps the window, Yes drops the row
    driver.answer("no");
    rt::user::closeWindow(*w);
    EXPECT_EQ(lastMessage()->text, "数据已更改，是否退出？");
    EXPECT_TRUE(isOpen());
    driver.answer("yes");
    rt::user::closeWindow(*w);
    EXPECT_FALSE(isOpen());
}

TEST_F(OperatorListTest, DeleteEventRemovesTheRightsThenTheUser) {
    exec("insert into user_extra_right (u_id, right_no, abled) values ('amy', 1, '1'), ('amy', 3, '1')");
    const long long adminRows = count("select count(*) from user_right where u_id = 'admin'");
    auto* w = openList();
    w->dw_1->SetRow(rowOf(*w, "amy"));
    driver.answer("no");
    rt::user::key(*w, 'D', rt::KeyFlagCtrl);
    EXPECT_EQ(lastMessage()->text, "此操作将直接执行，不需再按保存按钮！\r\n确定删除此用户吗？");
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy'"), 2);
    EXPECT_EQ(w->dw_1->RowCount(), 2);

    driver.answer("yes");
    driver.answer("ok");
    rt::user::key(*w, 'D', rt::KeyFlagCtrl);
    EXPECT_EQ(lastMessage()->title, "数据");
    EXPECT_EQ(lastMessage()->text, "数据保存成功！");
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy'"), 0);
    EXPECT_EQ(count("select count(*) from user_extra_right where u_id = 'amy'"), 0);
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'amy'"), 0);
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'admin'"), adminRows);
    // Ctrl with Shift is no shortcut
    const auto before = messageCount();
    rt::user::key(*w, 'D', rt::KeyFlagCtrl | rt::KeyFlagShift);
    EXPECT_EQ(messageCount(), before);
}

// The user's rights go with him: a user added later under the same id starts without them.
TEST_F(OperatorListTest, DeleteRowButtonTakesTheRightsAlongAndNoRetrievesTheList) {
    exec("insert into user_extra_right (u_id, right_no, abled) values ('amy', 2, '1')");
    auto* w = openList();
    typeIn(*w, "u_name", "未保存");
    w->dw_1->SetRow(rowOf(*w, "amy"));
    driver.answer("no");
    rt::user::click(*w->cb_2);
    EXPECT_EQ(lastMessage()->title, "注意");
    EXPECT_EQ(lastMessage()->text, "是否真的删除当前行数据？");
    EXPECT_EQ(w->dw_1->ModifiedCount(), 0);  // retrieved again: the edit is gone

    w->dw_1->SetRow(rowOf(*w, "amy"));
    driver.answer("yes");
    rt::user::click(*w->cb_2);
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'amy'"), 0);
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy'"), 0);
    EXPECT_EQ(count("select count(*) from user_extra_right where u_id = 'amy'"), 0);
    EXPECT_EQ(rowOf(*w, "amy"), 0);
    EXPECT_EQ(messageCount(), 2u);  // the two questions, nothing else
}

// Neither delete path removes the built-in administrator or the operator logged in (nobody could log in, or
// lift his screen lock): refused with why before any question, the user and his rights kept.
TEST_F(OperatorListTest, NeitherTheAdministratorNorTheOperatorLoggedInIsDeleted) {
    struct Case {
        const char* operatorId;
        const char* deleted;
        bool byKey;  // Ctrl+D (the delete event), else the delete-row button
        const char* refusal;
    } cases[] = {
        {"admin", "admin", true, "admin是系统内置的管理员，不能删除！"},
        {"admin", "admin", false, "admin是系统内置的管理员，不能删除！"},
        {"amy", "admin", true, "admin是系统内置的管理员，不能删除！"},
        {"amy", "amy", true, "不能删除当前登录的操作员！"},
        {"amy", "amy", false, "不能删除当前登录的操作员！"},
    };
    const long long rights = count("select count(*) from user_right");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operatorId) + " deletes " + c.deleted + (c.byKey ? " by Ctrl+D" : " by the button"));
        loginAs(c.operatorId);
        auto* w = openList();
        // Typed over first: the stored user is the one a delete would remove.
        w->dw_1->SetRow(rowOf(*w, c.deleted));
        typeIn(*w, "u_id", "other");
        const std::size_t before = messageCount();
        driver.answer("ok");
        if (c.byKey) rt::user::key(*w, 'D', rt::KeyFlagCtrl);
        else rt::user::click(*w->cb_2);
        EXPECT_EQ(messageCount(), before + 1);
        EXPECT_EQ(lastMessage()->title, "提示");
        EXPECT_EQ(lastMessage()->text, c.refusal);
        EXPECT_EQ(count("select count(*) from app_user where u_id = ?", {rt::Value(c.deleted)}), 1);
        EXPECT_EQ(count("select count(*) from user_right"), rights);
        EXPECT_EQ(w->dw_1->RowCount(), 2);
        w->dw_1->Retrieve();
        rt::close(*w);
    }
    // A new row not saved yet deletes nobody, nor anybody's rights, whatever id it holds.
    auto* w = openList();
    rt::user::click(*w->cb_1);
    typeIn(*w, "u_id", "admin");
    driver.answer("yes");
    rt::user::click(*w->cb_2);
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'admin'"), 1);
    EXPECT_EQ(count("select count(*) from user_right"), rights);
    EXPECT_EQ(w->dw_1->RowCount(), 2);
}

// 使用权限 takes what the login reads ("1" may log in, "0" may not), and never "0" for the built-in
// administrator; anything else is refused as typed, with the hint, and never reaches the database.
TEST_F(OperatorListTest, UseRightTakesOnlyWhatTheLoginReads) {
    struct Case {
        const char* user;
        const char* typed;
        bool taken;
    } cases[] = {
        {"amy", "0", true},   {"amy", "1", true},  {"amy", "x", false},  {"amy", "2", false},
        {"amy", "10", false}, {"amy", " 1", false}, {"amy", "", false},  {"admin", "0", false},
        {"admin", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " <- \"" + c.typed + "\"");
        exec("update app_user set qx = '1'");
        auto* w = openList();
        const long row = rowOf(*w, c.user);
        w->dw_1->SetRow(row);
        w->dw_1->SetColumn("qx");
        w->dw_1->SetText(c.typed);
        const std::size_t before = messageCount();
        if (!c.taken) driver.answer("ok");
        EXPECT_EQ(w->dw_1->AcceptText(), c.taken ? 1 : -1);
        EXPECT_EQ(messageCount(), before + (c.taken ? 0 : 1));
        if (!c.taken) {
            EXPECT_EQ(lastMessage()->text, sysadmin::kUseRightHint);
            EXPECT_EQ(w->dw_1->GetItemString(row, "qx"), "1");
            // The user types a value it takes and saves.
            w->dw_1->SetText("1");
            EXPECT_EQ(w->dw_1->AcceptText(), 1);
        }
        driver.answer("ok");
        rt::user::click(*w->cb_3);
        EXPECT_EQ(lastMessage()->text, "数据保存成功！");
        EXPECT_EQ(text("select qx from app_user where u_id = ?", {rt::Value(c.user)}), c.taken ? c.typed : "1");
        rt::close(*w);
    }
}

TEST_F(OperatorListTest, NothingChangedSavesQuietlyWithCtrlSAndLoudlyWithTheButton) {
    auto* w = openList();
    rt::user::key(*w, 'S', rt::KeyFlagCtrl);
    EXPECT_EQ(messageCount(), 0u);
    driver.answer("ok");
    rt::user::click(*w->cb_3);
    EXPECT_EQ(lastMessage()->text, "数据保存成功！");
    // Ctrl+I appends a row with the cursor in its first column; left empty it is no change
    rt::user::key(*w, 'I', rt::KeyFlagCtrl);
    EXPECT_EQ(w->dw_1->GetRow(), w->dw_1->RowCount());
    EXPECT_EQ(w->dw_1->GetColumn(), 1);
    EXPECT_EQ(w->focusedControl(), w->dw_1);
    rt::user::key(*w, 'X', rt::KeyFlagCtrl);
    EXPECT_FALSE(isOpen());
}

}  // namespace
}  // namespace satest

namespace satest {
namespace {

TEST_F(OperatorListTest, MenuItemsReachTheWindowsEventsByName) {
    auto* w = openList();
    auto menu = rt::createObject<rt::Menu>("m_rybm");
    EXPECT_EQ(menu->text(), "w_rybm");
    w->setMenu(menu);
    const long rows = w->dw_1->RowCount();
    rt::user::choose(*menu->findItem("m_修改"));  // the window has no such event
    EXPECT_EQ(w->dw_1->RowCount(), rows);
    EXPECT_EQ(messageCount(), 0u);
    rt::user::choose(*menu->findItem("m_新增"));
    EXPECT_EQ(w->dw_1->RowCount(), rows + 1);
    rt::user::choose(*menu->findItem("m_退出"));
    EXPECT_FALSE(isOpen());
}

TEST_F(OperatorListTest, TheListDescendsFromTheMaintenanceAncestors) {
    auto* w = openList();
    const std::vector<std::string> chain = w->ancestors();
    ASSERT_GE(chain.size(), 2u);
    EXPECT_EQ(chain[0], "w_jbxx");
    EXPECT_EQ(chain[1], "w_public");
    EXPECT_TRUE(rt::ClassRegistry::global().isA("w_rybm", "w_public"));
    auto plain = rt::createObject<rt::Window>("w_public");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->tabSequence().empty());
}

TEST_F(OperatorListTest, RefusedDeleteIsReportedAndTheUserStays) {
    exec("create trigger keep_users before delete on app_user begin select raise(abort, '不许删除'); end");
    auto* w = openList();
    w->dw_1->SetRow(rowOf(*w, "amy"));
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w->cb_2);
    ASSERT_EQ(messageCount(), 2u);  // the question, then the list's failure message after the rollback
    EXPECT_EQ(lastMessage()->title, "数据");
    EXPECT_EQ(lastMessage()->text, "数据保存失败！");
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'amy'"), 1);
    EXPECT_NE(rowOf(*w, "amy"), 0);
    EXPECT_FALSE(tx->inUnitOfWork());
}

// The user's rights and the user go in one unit: when the user's row is refused, the rights stay too.
TEST_F(OperatorListTest, ARefusedUserDeletionKeepsTheUsersRights) {
    exec("create trigger keep_users before delete on app_user begin select raise(abort, '不许删除'); end");
    auto* w = openList();
    w->dw_1->SetRow(rowOf(*w, "amy"));
    driver.answer("yes");
    driver.answer("ok");
    rt::user::key(*w, 'D', rt::KeyFlagCtrl);
    EXPECT_EQ(lastMessage()->text, "数据保存失败！");
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'amy'"), 1);
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'amy'"), 2);
}

}  // namespace
}  // namespace satest
