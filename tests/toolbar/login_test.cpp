/*
 * Drives the login window against a table of users whose stored passwords and permission flags
 * differ, and checks what the session, the database and the windows hold afterwards. A login that
 * passes opens the frame and fills the operator globals; a refused one shows a message and leaves
 * those globals alone. Further tests cover the replacement of plain passwords by hashes, a retry,
 * cancelling, an empty user table and a user list that cannot be read.
 */
#include "toolbar_fixture.h"

namespace {

using tbtest::ToolbarTest;

// The user ids name what is special about each row: how the password is stored, or which
// permission flag it has.
class LoginTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        // Kept in a member so that a case can type the stored hash itself, and so that the c_str()
        // pointer in the case table stays valid.
        hashed = rt::hashPassword("Pw 1");
        addUser("hash", rt::Value(hashed), rt::Value("1"));
        addUser("plain", rt::Value("secret"), rt::Value::null(rt::Kind::String));
        addUser("nullpw", rt::Value::null(rt::Kind::String), rt::Value("1"));
        addUser("emptypw", rt::Value(""), rt::Value("1"));
        addUser("flag0", rt::Value(rt::hashPassword("x")), rt::Value("0"));
        addUser("flagempty", rt::Value("x"), rt::Value(""));
        addUser("flagnull", rt::Value(rt::hashPassword("x")), rt::Value::null(rt::Kind::String));
        // Each user needs at least one rights row, or the frame would end the program with its own
        // warning after a good login. nullpw gets none because its password never matches.
        for (const char* u : {"hash", "plain", "emptypw", "flag0", "flagempty", "flagnull"}) grant(u, "［来宾登记］", rt::Value("1"));
    }
    std::string hashed;
};

enum class Outcome { Frame, WrongPassword, NoPermission };

struct Case {
    const char* user;
    const char* typed;
    Outcome outcome;
};

// Each case starts the program afresh and makes one attempt. The users refused for their flag type
// the right password, so only the flag can be the cause.
TEST_F(LoginTest, PasswordAndPermissionCases) {
    const std::vector<Case> cases = {
        {"hash", "Pw 1", Outcome::Frame},
        {"hash", "pw 1", Outcome::WrongPassword},   // case counts
        {"hash", "Pw 1 ", Outcome::WrongPassword},  // no trimming
        {"hash", "", Outcome::WrongPassword},
        {"plain", "secret", Outcome::Frame},        // an old plain value, compared as text; null flag admits
        {"plain", "Secret", Outcome::WrongPassword},
        {"plain", hashed.c_str(), Outcome::WrongPassword},
        {"nullpw", "", Outcome::WrongPassword},     // a null password never matches
        {"emptypw", "", Outcome::Frame},
        {"flag0", "x", Outcome::NoPermission},
        {"flagempty", "x", Outcome::NoPermission},
        {"flagnull", "x", Outcome::Frame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.typed);
        // Marker values: finding them unchanged after a refusal shows that nothing was written,
        // which empty strings could not tell apart from a reset.
        corefun::globals().gs_operator_name = "before";
        corefun::globals().g_operator.user_id = "before";
        driver->clearRecords();
        ASSERT_TRUE(start());
        toolbar::w_login* l = loginWindow();
        ASSERT_NE(l, nullptr);
        // A refusal raises a message box, so its answer has to be queued before the login; a login
        // that passes must raise none.
        if (c.outcome != Outcome::Frame) driver->answer(1);
        login(c.user, c.typed);
        corefun::Globals& g = corefun::globals();
        switch (c.outcome) {
            case Outcome::Frame:
                ASSERT_NE(frame(), nullptr);
                EXPECT_EQ(loginWindow(), nullptr);
                EXPECT_EQ(g.gs_operator_name, c.user);
                EXPECT_EQ(g.g_operator.user_id, c.user);
                EXPECT_EQ(g.gs_login_name, c.user);
                EXPECT_EQ(g.g_operator.user_name, std::string("姓名") + c.user);
                // The stored value as read, never the typed text.
                EXPECT_EQ(g.gs_operator_password, value("select u_password from app_user where u_id = ?", {rt::Value(c.user)}));
                EXPECT_TRUE(driver->messages().empty());
                break;
            case Outcome::WrongPassword:
                ASSERT_NE(lastMessage(), nullptr);
                EXPECT_EQ(lastMessage()->title, "错误");
                EXPECT_EQ(lastMessage()->text, "您输入的口令不正确，请确认后重新输入!");
                EXPECT_EQ(lastMessage()->icon, rt::Icon::StopSign);
                // The typed password is cleared and the field has the focus again, while the
                // chosen user stays, so the operator can retry at once.
                EXPECT_EQ(l->sle_1->text(), "");
                EXPECT_TRUE(l->sle_1->hasFocus());
                EXPECT_EQ(l->ddlb_1->text(), c.user);
                EXPECT_EQ(frame(), nullptr);
                EXPECT_EQ(g.gs_operator_name, "before");
                break;
            case Outcome::NoPermission:
                ASSERT_NE(lastMessage(), nullptr);
                EXPECT_EQ(lastMessage()->title, "警告");
                EXPECT_EQ(lastMessage()->text, "此用户不具备计算机使用权限，请与管理员联系");
                EXPECT_EQ(lastMessage()->icon, rt::Icon::StopSign);
                // Refusing permission does not end the program; the login window stays open.
                EXPECT_NE(loginWindow(), nullptr);
                EXPECT_EQ(frame(), nullptr);
                // A refused operator never becomes the operator of the session.
                EXPECT_EQ(g.gs_operator_name, "before");
                EXPECT_EQ(g.g_operator.user_id, "before");
                break;
        }
        // Back to a fresh start for the next case.
        restartProgram();
    }
}

TEST_F(LoginTest, APlainStoredPasswordIsReplacedByItsHashWhenItVerifies) {
    const std::string stored = "select u_password from app_user where u_id = 'plain'";
    ASSERT_TRUE(start());
    driver->answer(1);
    login("plain", "wrong");
    EXPECT_EQ(value(stored), "secret");  // a wrong password changes nothing
    // Uses the login window left open by the failed attempt above; the stored value changes only
    // once the password has been verified.
    login("plain", "secret");
    ASSERT_NE(frame(), nullptr);
    const std::string now = value(stored);
    EXPECT_TRUE(rt::isPasswordHash(now)) << now;
    // Checked by verifying the typed password against the new value, so the test does not depend
    // on the exact text of the hash.
    EXPECT_TRUE(rt::verifyPassword("secret", rt::Value(now)));
    EXPECT_EQ(corefun::globals().gs_operator_password, now);  // the session holds the stored form only
    // A hash already stored is left as it is.
    const std::string hashedBefore = value("select u_password from app_user where u_id = 'hash'");
    // The first login has used up its login window, so the second user needs a new application and
    // driver; the database row is what carries over.
    driver.reset();
    app->destroy();
    app.reset();
    app = rt::createObject<toolbar::app_toolbar>("toolbar");
    driver = std::make_unique<rt::HeadlessDriver>(*app);
    ASSERT_TRUE(start());
    login("hash", "Pw 1");
    ASSERT_NE(frame(), nullptr);
    // Compared as text, so a value rewritten in any other form would show even if it still
    // verified.
    EXPECT_EQ(value("select u_password from app_user where u_id = 'hash'"), hashedBefore);
}

TEST_F(LoginTest, ARetryAfterAWrongPasswordLogsIn) {
    ASSERT_TRUE(start());
    // One answer is enough, since only the first attempt raises a message.
    driver->answer(1);
    login("hash", "wrong");
    ASSERT_NE(loginWindow(), nullptr);
    login("hash", "Pw 1");
    EXPECT_NE(frame(), nullptr);
    EXPECT_EQ(loginWindow(), nullptr);
}

TEST_F(LoginTest, CancelEndsTheProgramWithoutTheFrame) {
    ASSERT_TRUE(start());
    rt::user::click(*loginWindow()->cb_2);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(app->ended());
    // Cancelling must not leave an operator name behind.
    EXPECT_EQ(corefun::globals().gs_operator_name, "");
}

TEST_F(LoginTest, AnEmptyUserTableLeavesNothingToChooseAndLogsNobodyIn) {
    exec("delete from app_user");
    ASSERT_TRUE(start());
    toolbar::w_login* l = loginWindow();
    EXPECT_EQ(l->ddlb_1->totalItems(), 0);
    driver->answer(1);
    // With no user chosen, an empty password must not count as a match, although a stored empty
    // password does accept an empty entry in the cases above. A missing row gives the same message
    // as a wrong password.
    rt::user::type(*l->sle_1, "");
    rt::user::click(*l->cb_1);
    EXPECT_EQ(lastMessage()->text, "您输入的口令不正确，请确认后重新输入!");
    EXPECT_EQ(frame(), nullptr);
    EXPECT_EQ(corefun::globals().gs_operator_name, "");
}

TEST_F(LoginTest, AFailingUserListShowsTheConnectionMessage) {
    exec("drop table user_extra_right");
    // Renaming the table makes the query itself fail, unlike the empty table above, where it
    // succeeds without rows.
    exec("alter table app_user rename to app_user_gone");
    // Queued before the start, because this message appears while the login window opens and not
    // at the login.
    driver->answer(1);
    ASSERT_TRUE(start());
    EXPECT_EQ(lastMessage()->title, "提示");
    EXPECT_EQ(lastMessage()->text, "数据库连接错误，请连系统软件供应商!");
    // The window is still there after the message, only with nothing to choose.
    EXPECT_EQ(loginWindow()->ddlb_1->totalItems(), 0);
}

}  // namespace
