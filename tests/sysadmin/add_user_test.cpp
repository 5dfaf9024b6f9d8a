// Adding users in the entry form: one commit per save, the offer to go on in adding mode with the next
// user prepared, failures rolled back with the typed row kept.
#include "sa_fixture.h"
#include "sysadmin/user_records.h"
#include "sysadmin/w_user_manage.h"

namespace satest {
namespace {

using sysadmin::w_user_manage;

class AddUserTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        exec("update app_user set mdbh = '门店01' where u_id = 'admin'");
        loginAs("admin");
    }
    w_user_manage* openForm(const char* parm) {
        if (parm) return rt::openWithParm("w_user_manage", rt::Parm(parm)).cast<w_user_manage>().get();
        rt::message().clear();
        return rt::open("w_user_manage").cast<w_user_manage>().get();
    }
    void typeIn(w_user_manage& w, const char* column, const std::string& text) {
        w.dw_1->SetColumn(column);
        w.dw_1->SetText(text);
    }
};

TEST_F(AddUserTest, AddingModePreparesTheNextUser) {
    auto* w = openForm("new");
    ASSERT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_TRUE(w->dw_1->GetItem(1, "qx").isNull());  // the first row gets no presets
    typeIn(*w, "u_id", "bob");
    typeIn(*w, "u_password", "Bob1");  // still being typed when the save runs
    driver.answer("yes");
    rt::user::click(*w->cb_1);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "数据保存成功，是否继续添加？");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::Question);
    EXPECT_EQ(lastMessage()->buttons, rt::Buttons::YesNo);
    const rt::Value stored = value("select u_password from app_user where u_id = 'bob'");
    EXPECT_TRUE(rt::isPasswordHash(stored.toString()));
    EXPECT_TRUE(rt::verifyPassword("Bob1", stored));

    ASSERT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_EQ(w->dw_1->GetItemString(1, "qx"), "1");
    EXPECT_EQ(w->dw_1->GetItem(1, "u_password").toString(), "");
    EXPECT_FALSE(w->dw_1->GetItem(1, "u_password").isNull());
    EXPECT_EQ(w->dw_1->GetItemString(1, "mdbh"), "门店01");
    EXPECT_EQ(w->dw_1->GetColumnName(), "u_id");
    EXPECT_EQ(w->focusedControl(), w->dw_1);

    // The prepared row's empty password is no password: refused with whose, nothing written.
    typeIn(*w, "u_id", "cat");
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(lastMessage()->text, sysadmin::userPasswordMissing("cat"));
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'cat'"), 0);
    EXPECT_FALSE(tx->inUnitOfWork());
    typeIn(*w, "u_password", "Cat1");
    driver.answer("no");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(text("select qx || '/' || mdbh from app_user where u_id = 'cat'"), "1/门店01");
    EXPECT_TRUE(rt::verifyPassword("Cat1", value("select u_password from app_user where u_id = 'cat'")));
    // No: the saved row stays; a second click writes nothing and asks again
    driver.answer("no");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(lastMessage()->text, "数据保存成功，是否继续添加？");
    EXPECT_EQ(count("select count(*) from app_user"), 4);
}

TEST_F(AddUserTest, WithoutTheParameterEverySaveJustSaysSo) {
    auto* w = openForm(nullptr);
    typeIn(*w, "u_id", "dan");
    typeIn(*w, "u_password", "Dan1");
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(lastMessage()->title, "提示");
    EXPECT_EQ(lastMessage()->text, "数据保存成功");
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'dan'"), 1);
}

// A row without a user name or with one another user holds is refused in the window's words, never the
// database's, and kept for mending; nothing is written.
TEST_F(AddUserTest, RefusedRowIsKeptAndSaidInTheWindowsWords) {
    auto* w = openForm("new");
    typeIn(*w, "u_password", "Pw1");
    typeIn(*w, "u_name", "无名");
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(lastMessage()->title, "提示");
    EXPECT_EQ(lastMessage()->text, "用户名不能为空，请输入用户名后再保存!");
    typeIn(*w, "u_id", "admin");
    typeIn(*w, "u_name", "冒名");
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    ASSERT_EQ(driver.messages().size(), 2u);
    EXPECT_EQ(lastMessage()->text, "用户名<admin>已经有了，请换一个用户名再保存!");
    EXPECT_EQ(w->dw_1->GetItemString(1, "u_name"), "冒名");
    EXPECT_EQ(text("select u_name from app_user where u_id = 'admin'"), "系统管理员");
    EXPECT_FALSE(tx->inUnitOfWork());
    // mended, it saves
    typeIn(*w, "u_id", "eve");
    driver.answer("no");
    rt::user::click(*w->cb_1);
    EXPECT_EQ(text("select u_name from app_user where u_id = 'eve'"), "冒名");
}

// The form is reached from the main menu, through an entry of its own that the rights rows name.
TEST_F(AddUserTest, MainMenuEntryOpensTheFormUnderItsOwnRight) {
    auto menu = rt::createObject<rt::Menu>("m_main");
    rt::Menu* entry = menu->findItem("m_添加用户（a）");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "添加用户（A）");
    ASSERT_NE(entry->parentMenu(), nullptr);
    EXPECT_EQ(entry->parentMenu()->text(), "［系统管理］");
    // "admin" got the entry's granted row at start-up.
    EXPECT_EQ(count("select count(*) from user_right where u_id = 'admin' and item_name = 'm_添加用户（a）' and "
                    "item_text = '添加用户（A）' and abled = '1'"),
              1);

    rt::message().clear();
    rt::user::choose(*entry);
    auto* w = dynamic_cast<w_user_manage*>(application.findWindow("w_user_manage"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "添加用户");
    // Opened plainly: a save writes the user and says so once.
    typeIn(*w, "u_id", "bob");
    typeIn(*w, "u_password", "Bob1");
    driver.answer("ok");
    rt::user::click(*w->cb_1);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, sysadmin::kUserSaved);
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'bob'"), 1);
    menu->destroy();
}

// The form's 使用权限 takes what the login reads: a user saved with "x" could never log in, though told
// his record was saved. A refused value is said with the hint and the user is not added.
TEST_F(AddUserTest, UseRightTakesOnlyWhatTheLoginReads) {
    const struct {
        const char* typed;
        bool added;
    } cases[] = {{"1", true}, {"0", true}, {"x", false}, {"是", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        exec("delete from app_user where u_id = 'bob'");
        auto* w = openForm(nullptr);
        typeIn(*w, "u_id", "bob");
        typeIn(*w, "u_password", "Bob1");
        typeIn(*w, "qx", c.typed);
        driver.answer("ok");
        if (!c.added) driver.answer("ok");
        rt::user::click(*w->cb_1);
        EXPECT_EQ(count("select count(*) from app_user where u_id = 'bob'"), c.added ? 1 : 0);
        if (c.added) {
            EXPECT_EQ(text("select qx from app_user where u_id = 'bob'"), c.typed);
        } else {
            ASSERT_GE(driver.messages().size(), 2u);
            EXPECT_EQ(driver.messages()[driver.messages().size() - 2].text, sysadmin::kUseRightHint);
        }
        w->destroy();
    }
}

}  // namespace
}  // namespace satest
