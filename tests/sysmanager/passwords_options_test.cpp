// The password rules, the operation passwords (default of the installation while a kind has none, hashed
// storage, one rule for both checks) and the three option windows, each save one unit.
#include "sm_fixture.h"

#include "database/database.h"
#include "runtime/sql/password.h"
#include "runtime/sys/ini.h"
#include "sysmanager/w_sys_charge_way.h"
#include "sysmanager/w_sys_deskclose_setting.h"
#include "sysmanager/w_sys_need_password_seting.h"
#include "sysmanager/w_sys_refresh_setting.h"
#include "sysmanager/w_sys_user_work_passord_setting.h"

namespace smtest {
namespace {

using sysmanager::w_sys_user_work_passord_setting;

// Drives the set-up windows as a user would, by typing, clicks and keys, and checks both the
// message shown and the rows stored. Each test starts on a new database with two known default
// passwords in the ini file. Answers to message boxes are queued before the action that raises
// them, because a box is answered while the click or key is still running, and an answer left over
// fails the test at tear-down. Faults are armed on the shared transaction, while the checks read
// through a connection of their own, so an armed fault never hits a check.
class PasswordsTest : public SetupTest {
protected:
    // The base set-up must run first because it creates the program directory and sets dir, from
    // which the ini path is built. The two defaults differ so that a test can tell which key a
    // kind is opened by.
    void SetUp() override {
        SetupTest::SetUp();
        const std::string ini = (dir / db::kInstallIni).string();
        rt::setProfileString(ini, db::kInstallSection, "operation_password_1", "111");
        rt::setProfileString(ini, db::kInstallSection, "operation_password_2", "222");
    }
    // Types into the boxes in the order current, new, repeated; nothing is checked until the
    // caller clicks or presses a key.
    void fill(w_sys_user_work_passord_setting& w, const char* current, const char* fresh, const char* again) {
        rt::user::type(*w.sle_1, current);
        rt::user::type(*w.sle_2, fresh);
        rt::user::type(*w.sle_3, again);
    }
};

TEST_F(PasswordsTest, AKindIsOpenedByItsDefaultOnlyUntilItHasAPassword) {
    auto& w = open<w_sys_user_work_passord_setting>("w_sys_user_work_passord_setting");
    rt::user::click(*w.rb[3]);  // 签单: the second default
    EXPECT_EQ(w.gb_1->text(), "签单密码:");
    struct Case {
        const char *current, *fresh, *again, *message;
    };
    // Each entry gets one check further than the one before. An empty current password stops
    // first, 111 is the default of another kind and fails the comparison, and 222 passes it and so
    // reaches the checks on the new password.
    const Case refusals[] = {
        {"", "9", "9", "请输入原密码."},
        // while the kind has none, the refusal says where its default is set (never the value)
        {"111", "9", "9",
         "输入原签单密码不正确,不能执行此操作,确定返回!\n签单密码尚未设置,原密码为程序目录下 install.ini [install] "
         "operation_password_2 的值."},
        {"222", "", "", "请输入新密码."},
        {"222", "9", "8", "新密码,确认密码两次输入不一致,请重新输入!"},
    };
    for (const Case& c : refusals) {
        fill(w, c.current, c.fresh, c.again);
        driver.answer("ok");
        rt::user::click(*w.cb_6);
        EXPECT_EQ(lastText(), c.message);
    }
    // None of the four refusals may have written anything, so the column is still null.
    EXPECT_EQ(text("select 签单密码 from operation_password"), "<null>");
    // The blank inside the new password matters: the later attempts show that it is kept and
    // compared as typed.
    fill(w, "222", "签单 pw", "签单 pw");
    // Answering no keeps the window open with its boxes cleared, so the following attempts run in
    // the same window.
    driver.answer("no");
    rt::user::click(*w.cb_6);
    EXPECT_EQ(lastText(), "修改签单密码成功!,关闭[Yes],返回[No]");
    EXPECT_EQ(w.sle_1->text(), "");
    const rt::Value stored = dbchecks::value(database(), "select 签单密码 from operation_password", {}, rt::Kind::String);
    EXPECT_TRUE(rt::isPasswordHash(stored.toString()));
    EXPECT_TRUE(rt::verifyPassword("签单 pw", stored));
    // the default no longer opens it; the password set does, and nothing is trimmed
    fill(w, "222", "x", "x");
    driver.answer("ok");
    rt::user::click(*w.cb_6);
    // The second line that names the ini key is gone, because the kind now has a password of its
    // own.
    EXPECT_EQ(lastText(), "输入原签单密码不正确,不能执行此操作,确定返回!");
    fill(w, "签单 pw ", "x", "x");
    driver.answer("ok");
    rt::user::click(*w.cb_6);
    EXPECT_EQ(lastText(), "输入原签单密码不正确,不能执行此操作,确定返回!");
    fill(w, "签单 pw", "新", "新");
    driver.answer("yes");
    rt::user::click(*w.cb_6);
    EXPECT_FALSE(isOpen("w_sys_user_work_passord_setting"));
    EXPECT_TRUE(rt::verifyPassword("新", dbchecks::value(database(), "select 签单密码 from operation_password", {}, rt::Kind::String)));
    // Changing one kind leaves the column of the other untouched.
    EXPECT_EQ(text("select 挂帐密码 from operation_password"), "<null>");
}

TEST_F(PasswordsTest, TheEnterCheckUsesTheSameRuleAsTheSave) {
    auto& w = open<w_sys_user_work_passord_setting>("w_sys_user_work_passord_setting");
    rt::user::click(*w.rb[0]);  // 挂帐: the first default
    rt::user::type(*w.sle_1, "222");
    driver.answer("ok");
    rt::user::key(*w.sle_1, rt::KeyEnter);
    EXPECT_EQ(lastText(), "输入原挂帐密码不正确,请输入正确的密码,!\n挂帐密码尚未设置,原密码为程序目录下 install.ini "
                          "[install] operation_password_1 的值.");
    rt::user::type(*w.sle_1, "111");
    // No answer is queued here: a correct password raises no message and just moves the focus to
    // the new password box.
    rt::user::key(*w.sle_1, rt::KeyEnter);
    EXPECT_EQ(w.focusedControl(), w.sle_2);
    // a legacy plain value of 免费 also opens with its trimmed text
    exec("update operation_password set 免费密码 = ' 777 '");
    rt::user::click(*w.rb[4]);
    rt::user::type(*w.sle_1, "777");
    rt::user::key(*w.sle_1, rt::KeyEnter);
    EXPECT_EQ(w.focusedControl(), w.sle_2);
}

// A stored password that cannot be read refuses the change: the installation's default must not open a kind
// that has a password of its own (nor replace it).
TEST_F(PasswordsTest, AFailedReadOfTheStoredPasswordRefuses) {
    // The kind gets its own password before the window opens. The test then types 111, the
    // default, which would be accepted if a failed read were taken for a missing password.
    exec("update operation_password set 挂帐密码 = '" + rt::hashPassword("real") + "'");
    auto& w = open<w_sys_user_work_passord_setting>("w_sys_user_work_passord_setting");
    rt::user::click(*w.rb[0]);
    fill(w, "111", "x", "x");
    // Armed only after the window is open and filled, so that the first statement counted is the
    // one run by the click.
    tx->failNthStatement(1, 5);  // SQLITE_BUSY on the read
    driver.answer("ok");
    rt::user::click(*w.cb_6);
    EXPECT_TRUE(lastText().starts_with("读取原挂帐密码失败,不能执行此操作,错误原因:")) << lastText();
    EXPECT_NE(lastText().find("请稍后再试"), std::string::npos) << lastText();
    EXPECT_TRUE(isOpen("w_sys_user_work_passord_setting"));
    // A fault is used up by one failure, so it is armed again for the check made by Enter.
    tx->failNthStatement(1, 5);
    driver.answer("ok");
    rt::user::key(*w.sle_1, rt::KeyEnter);
    EXPECT_TRUE(lastText().starts_with("读取原挂帐密码失败")) << lastText();
    EXPECT_NE(w.focusedControl(), w.sle_2);
    const rt::Value stored = dbchecks::value(database(), "select 挂帐密码 from operation_password", {}, rt::Kind::String);
    EXPECT_TRUE(rt::verifyPassword("real", stored));
}

TEST_F(PasswordsTest, RulesAreSavedAfterTheQuestionAndAMissingRowIsWritten) {
    // With the row gone, an update alone would change nothing, so the save has to create it.
    exec("delete from password_rule");
    auto& w = open<sysmanager::w_sys_need_password_seting>("w_sys_need_password_seting");
    rt::user::select(*w.ddlb[1], 1);  // 退单: 需要
    driver.answer("no");
    rt::user::click(*w.cb_9);
    EXPECT_EQ(count("select count(*) from password_rule"), 0);
    // Two boxes follow one click: yes goes to the question, ok to the message with the result.
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_9);
    EXPECT_EQ(lastText(), "设置操作成功!");
    EXPECT_EQ(text("select 退单 from password_rule"), "需要");
    EXPECT_EQ(count("select count(*) from password_rule"), 1);
    // The count starts again at this call, so the failure lands on the second statement of the
    // coming save, not of the test.
    tx->failNthStatement(2, 10);
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_9);
    EXPECT_EQ(lastMessage()->title, "错误");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the error text after it open.
    EXPECT_EQ(lastText().rfind("设置操作失败,失败原因:\"", 0), 0u);
}

TEST_F(PasswordsTest, OptionWindowsStoreOneRowInOneUnit) {
    {
        auto& w = open<sysmanager::w_sys_refresh_setting>("w_sys_refresh_setting");
        rt::user::click(*w.rb_2);
        driver.answer("ok");
        rt::user::click(*w.cb_3);
        EXPECT_EQ(lastText(), "请输入刷新秒数.");
        rt::user::type(*w.em_1, "30");
        tx->failNthStatement(2, 10);  // the insert fails: the old row stays
        driver.answer("ok");
        // F5 on the window saves just as the button does.
        rt::user::key(w, rt::KeyF5);
        EXPECT_EQ(rows("select 刷新方式, 刷新秒数 from refresh_setting"), (std::vector<std::string>{"手动|<null>"}));
        // The fault is spent and the box still holds 30, so repeating the key saves. The exact
        // list of rows below also proves that the old row was replaced, not joined by a second.
        driver.answer("ok");
        rt::user::key(w, rt::KeyF5);
        EXPECT_EQ(lastText(), "设置操作成功，请重新进入系统.");
        EXPECT_EQ(rows("select 刷新方式, 刷新秒数 from refresh_setting"), (std::vector<std::string>{"自动|30"}));
        rt::user::key(w, rt::KeyEscape);
        EXPECT_FALSE(isOpen("w_sys_refresh_setting"));
    }
    {
        auto& w = open<sysmanager::w_sys_deskclose_setting>("w_sys_deskclose_setting");
        EXPECT_EQ(w.em_1->text(), "0");
        rt::user::type(*w.em_1, "abc");
        driver.answer("ok");
        rt::user::click(*w.cb_3);
        EXPECT_EQ(text("select 退台时间 from cancel_limit_setting"), "0");
        rt::user::type(*w.em_1, "15");
        // The success message is itself a question whether to close, so it takes yes or no instead
        // of ok.
        driver.answer("yes");
        rt::user::click(*w.cb_3);
        EXPECT_EQ(lastText(), "更新退台时间限制成功!\r\n关闭[Yes],取消[No]?");
        EXPECT_EQ(text("select 退台时间 from cancel_limit_setting"), "15");
    }
    {
        auto& w = open<sysmanager::w_sys_charge_way>("w_sys_charge_way");
        EXPECT_TRUE(w.rb_1->checked());
        rt::user::click(*w.rb_2);
        driver.answer("no");
        rt::user::click(*w.cb_3);
        EXPECT_EQ(text("select 开台方式 from charge_way_setting"), "f");
        // Guards against a save that adds a row beside the existing one, which the single value
        // read above would not reveal.
        EXPECT_EQ(count("select count(*) from charge_way_setting"), 1);
    }
}

}  // namespace
}  // namespace smtest
