// The password change and the screen lock: both check the typed password against the operator's stored
// value, read anew at every try; the change stores the hashed form and logs itself.
#include "sa_fixture.h"
#include "sysadmin/w_change_password.h"
#include "sysadmin/w_system_locked.h"

namespace satest {
namespace {

using sysadmin::w_change_password;
using sysadmin::w_system_locked;

// Each test signs in "amy", whose stored password is still plain text, opens the window, types
// into its three fields and presses a button or key. It then judges the outcome twice: by the
// message shown and the window's state, and by what app_user and operation_log hold afterwards.
class PasswordChangeTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        addUser("amy", rt::Value("Old1"));  // a password stored before hashing: plain text
        loginAs("amy");
        // The session's own copy starts equal to the stored value. ChangeStoresAHashLogsAndCloses
        // relies on this when it checks that a change leaves the global as it was.
        corefun::globals().gs_operator_password = "Old1";
    }
    // The handle from rt::open is dropped here and a bare pointer returned, so a test may use it
    // only while the window is open. After a step that closes the window, open a new one and take
    // its pointer.
    w_change_password* openWindow() { return rt::open("w_change_password").cast<w_change_password>().get(); }
    bool isOpen() { return application.findWindow("w_change_password") != nullptr; }
    // The order is old password, new password, new password repeated.
    void fill(w_change_password& w, const std::string& old, const std::string& a, const std::string& b) {
        rt::user::type(*w.sle_1, old);
        rt::user::type(*w.sle_2, a);
        rt::user::type(*w.sle_3, b);
    }
    // Returned as an rt::Value and not as a string, so that a null password stays distinguishable
    // from an empty one.
    rt::Value stored(const std::string& user = "amy") {
        return value("select u_password from app_user where u_id = ?", {rt::Value(user)});
    }
};

TEST_F(PasswordChangeTest, ChangeStoresAHashLogsAndCloses) {
    auto* w = openWindow();
    EXPECT_EQ(w->focusedControl(), w->sle_1);
    EXPECT_TRUE(w->sle_1->password());
    fill(*w, "Old1", "新口令9", "新口令9");
    // The answer has to be set before the click, because the message comes up while the click is
    // being handled.
    driver.answer("ok");
    rt::user::click(*w->cb_3);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "信息提示");
    EXPECT_EQ(lastMessage()->text, "口令更改成功 !");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::Information);
    EXPECT_FALSE(isOpen());

    const rt::Value now = stored();  // committed: read through another connection
    ASSERT_FALSE(now.isNull());
    // Three checks are needed together: the stored form is a hash, the new password matches it,
    // and the old one no longer does. The first alone would also pass for a hash of the wrong
    // text.
    EXPECT_TRUE(rt::isPasswordHash(now.toString()));
    EXPECT_TRUE(rt::verifyPassword("新口令9", now));
    EXPECT_FALSE(rt::verifyPassword("Old1", now));
    EXPECT_EQ(count("select count(*) from operation_log where \"操作员\" = 'amy'"), 1);
    EXPECT_EQ(corefun::globals().gs_operator_password, "Old1");
    EXPECT_EQ(count("select count(*) from app_user where u_id = 'admin' and u_password = ?", {stored("admin")}), 1);
}

// Every row gets a fresh window and must be refused with its own message, by the button or by F5.
// The last row also fixes the order of the checks: "" against "x" is both empty and unequal, and
// the message expected is the one for an empty password.
TEST_F(PasswordChangeTest, RefusalsChangeNothing) {
    struct Case {
        const char* old;
        const char* a;
        const char* b;
        int key;  // 0: the OK button, else the key pressed in the window
        const char* title;
        const char* text;
    } cases[] = {
        {"", "x", "x", 0, "系统错误！", "请输入你原来的密码！\r\n然后再试用\n"},
        {"", "x", "x", rt::KeyF5, "系统错误！", "请输入你原来的密码！\r\n然后再试用\n"},
        {"old1", "x", "x", 0, "信息提示", "原口令不一致，请重新输入 !"},  // letter case counts
        {"Old1 ", "x", "x", 0, "信息提示", "原口令不一致，请重新输入 !"},  // not trimmed
        {"Old1", "abc", "abd", rt::KeyF5, "信息提示", "新口令不一致，请重新设置 !"},
        // The screen lock takes no empty password: an empty new one would lock its operator out.
        {"Old1", "", "", 0, "信息提示", "新口令不能为空，请重新设置 !"},
        {"Old1", "", "", rt::KeyF5, "信息提示", "新口令不能为空，请重新设置 !"},
        {"Old1", "", "x", 0, "信息提示", "新口令不能为空，请重新设置 !"},
    };
    const rt::Value before = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a row that showed no message would pass on the one left by the row before
        // it.
        driver.clearRecords();
        auto* w = openWindow();
        fill(*w, c.old, c.a, c.b);
        driver.answer("ok");
        if (c.key) rt::user::key(*w, c.key);
        else rt::user::click(*w->cb_3);
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->title, c.title);
        EXPECT_EQ(lastMessage()->text, c.text);
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(w->sle_1->text(), c.old);
        // The message text picks the expectation. Those containing "新口令" concern the new password:
        // both new fields are emptied and the focus goes to sle_2. A wrong old password puts the
        // focus on sle_1; for an empty old one the focus is not checked.
        if (std::string(c.text).find("新口令") != std::string::npos) {
            EXPECT_EQ(w->sle_2->text(), "");
            EXPECT_EQ(w->sle_3->text(), "");
            EXPECT_EQ(w->focusedControl(), w->sle_2);
        } else if (*c.old) {
            EXPECT_EQ(w->focusedControl(), w->sle_1);
        }
        rt::close(*w);
    }
    // Checked once after the loop, so it covers all the rows together: a single write by any of
    // them would show here.
    EXPECT_EQ(stored().toString(), before.toString());
    EXPECT_EQ(count("select count(*) from operation_log"), 0);
}

// A null password and a missing row must both end in the same message as a wrong password, so
// neither can be taken for a match.
TEST_F(PasswordChangeTest, OperatorWithoutRowOrPasswordIsRefused) {
    exec("update app_user set u_password = null where u_id = 'amy'");
    for (const char* user : {"amy", "nobody"}) {
        loginAs(user);
        auto* w = openWindow();
        fill(*w, "Old1", "n", "n");
        driver.answer("ok");
        rt::user::click(*w->cb_3);
        EXPECT_EQ(lastMessage()->text, "原口令不一致，请重新输入 !") << user;
        rt::close(*w);
    }
}

TEST_F(PasswordChangeTest, EscAndCancelCloseWithoutAChange) {
    const rt::Value before = stored();
    auto* w = openWindow();
    // The entries would be accepted if submitted, so a close that saved them would show up in the
    // comparison below.
    fill(*w, "Old1", "n", "n");
    rt::user::key(*w, rt::KeyEscape);
    EXPECT_FALSE(isOpen());
    w = openWindow();
    fill(*w, "Old1", "n", "n");
    rt::user::click(*w->cb_2);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stored().toString(), before.toString());
    EXPECT_EQ(messageCount(), 0u);
}

TEST_F(PasswordChangeTest, FailedUpdateSaysSoAndKeepsTheWindow) {
    const rt::Value before = stored();
    auto* w = openWindow();
    fill(*w, "Old1", "n", "n");
    // Statements are counted from this call: 1 reads the stored password, 2 is the update. If the
    // window ever runs another statement before the update, this number has to move with it.
    tx->failNthStatement(2, 5 /* SQLITE_BUSY */);  // the select passes, the update fails
    driver.answer("ok");
    rt::user::click(*w->cb_3);
    ASSERT_EQ(messageCount(), 1u);
    // rfind with position 0 tests for a prefix; what follows the fixed text is left open and
    // printed on failure.
    EXPECT_EQ(lastMessage()->text.rfind(sysadmin::kPasswordChangeFailed, 0), 0u) << lastMessage()->text;
    EXPECT_FALSE(tx->inUnitOfWork());  // rolled back before the message
    EXPECT_TRUE(isOpen());
    // Unlike after a refusal, the new password stays typed in, so the operator can simply try
    // again.
    EXPECT_EQ(w->sle_2->text(), "n");
    EXPECT_EQ(stored().toString(), before.toString());
    EXPECT_EQ(count("select count(*) from operation_log"), 0);
}

TEST_F(PasswordChangeTest, ResizeKeepsThePictureAtTheRightEdge) {
    auto* w = openWindow();
    rt::user::resizeWindow(*w, 2600, 1200);
    EXPECT_EQ(w->p_1->x() + w->p_1->width(), w->width());
    // r_1 is 100 wider than the space beside the picture: in a window 2600 wide with a picture of
    // 500 it would be 2200.
    EXPECT_EQ(w->r_1->width(), w->width() - w->p_1->width() + 100);
    EXPECT_EQ(w->gb_2->width(), w->width());
}

// Stands in for the frame: the lock looks it up by class name.
class FrameStandIn : public rt::Window {
public:
    FrameStandIn() { declareClass("w_main"); }
};

// Here "amy" has a hashed password, so typed text can match only through verification, not by
// plain comparison. Tests that need another stored form overwrite it with an update.
class ScreenLockTest : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        addUser("amy", rt::Value(rt::hashPassword("Secret")));
        loginAs("amy");
    }
    w_system_locked* openLock() { return rt::open("w_system_locked").cast<w_system_locked>().get(); }
    bool lockOpen() { return application.findWindow("w_system_locked") != nullptr; }
    // A stand-in frame, disabled as the lock command leaves it.
    rt::Window& lockedFrame() {
        auto frame = std::make_shared<FrameStandIn>();
        // The application must hold the frame from here on, since the local pointer ends with this
        // method and only a reference is returned.
        application.openObject(frame);
        // Disabled and hidden, so that a test can see the unlocking undo both.
        frame->setEnabled(false);
        frame->setVisible(false);
        return *frame;
    }
};

TEST_F(ScreenLockTest, OnlyTheOperatorsPasswordOpensTheLock) {
    rt::Window& frame = lockedFrame();
    auto* w = openLock();
    EXPECT_EQ(w->focusedControl(), w->sle_1);
    EXPECT_FALSE(w->controlMenu());  // no close box
    struct Try {
        const char* typed;
        bool byEnter;
        const char* title;
    } tries[] = {
        {"", false, "系统错误！"},
        {"", true, "系统错误！"},
        {"secret", false, "密码错误！"},  // letter case counts
        {"Secret ", true, "密码错误！"},
    };
    for (const Try& t : tries) {
        SCOPED_TRACE(t.typed);
        // Typing replaces the field's content: a refused entry stays in place, yet the next try
        // reads back as its own text alone.
        rt::user::type(*w->sle_1, t.typed);
        driver.answer("ok");
        if (t.byEnter) rt::user::key(*w->sle_1, rt::KeyEnter);
        else rt::user::click(*w->cb_3);
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->title, t.title);
        // An empty entry and a wrong one share this text; only the title tells them apart.
        EXPECT_EQ(lastMessage()->text, "请输入锁定前用户的正确的密码！\r\n然后再试用\n");
        EXPECT_EQ(w->sle_1->text(), t.typed);
        EXPECT_TRUE(lockOpen());
        EXPECT_FALSE(frame.enabled());
    }
    // Esc does not end the lock, nor does the title bar's close box (the desktop may give it one).
    rt::user::key(*w->sle_1, rt::KeyEscape);
    EXPECT_TRUE(lockOpen());
    EXPECT_FALSE(rt::user::closeWindow(*w));
    EXPECT_TRUE(lockOpen());
    EXPECT_FALSE(frame.visible());

    rt::user::type(*w->sle_1, "Secret");
    driver.answer("ok");
    rt::user::key(*w->sle_1, rt::KeyEnter);
    EXPECT_EQ(lastMessage()->title, "密码正确！");
    EXPECT_EQ(lastMessage()->text, "欢迎再次进入本系统！\r\n继续使用本软件\n");
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(frame.enabled());
    EXPECT_TRUE(frame.visible());
}

TEST_F(ScreenLockTest, ThePasswordIsReadAtEveryTry) {
    rt::Window& frame = lockedFrame();
    auto* w = openLock();
    // "Secret" was right when the lock opened. Refusing it below shows that the lock does not keep
    // the value it started with.
    exec("update app_user set u_password = 'plain2' where u_id = 'amy'");  // changed while locked
    rt::user::type(*w->sle_1, "Secret");
    driver.answer("ok");
    rt::user::click(*w->cb_3);
    EXPECT_EQ(lastMessage()->title, "密码错误！");
    rt::user::type(*w->sle_1, "plain2");
    driver.answer("ok");
    rt::user::click(*w->cb_3);
    EXPECT_EQ(lastMessage()->title, "密码正确！");
    EXPECT_TRUE(frame.enabled());
    // The plain value that opened the lock is stored hashed from now on.
    const std::string stored = text("select u_password from app_user where u_id = 'amy'");
    EXPECT_TRUE(rt::isPasswordHash(stored)) << stored;
    EXPECT_TRUE(rt::verifyPassword("plain2", rt::Value(stored)));
}

// An operator saved with an empty password lifts the lock with an empty entry (else nobody could); one with a
// password still gets the request to type it.
TEST_F(ScreenLockTest, AnEmptyPasswordOpensWithAnEmptyEntry) {
    // Both stored forms are tried, the hashed and the plain one.
    for (const rt::Value& stored : {rt::Value(rt::hashPassword("")), rt::Value(std::string())}) {
        exec("update app_user set u_password = ? where u_id = 'amy'", {stored});
        rt::Window& frame = lockedFrame();
        auto* w = openLock();
        driver.answer("ok");
        rt::user::click(*w->cb_3);
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->title, "密码正确！");
        EXPECT_FALSE(lockOpen());
        EXPECT_TRUE(frame.enabled());
        // Closed so that the next round's lock finds the new frame under that class name, not this
        // one.
        rt::close(frame);
    }
}

// With a null password or no row there is nothing to match, so the entry counts as wrong and the
// lock stays up.
TEST_F(ScreenLockTest, MissingRowOrNullPasswordNeverOpens) {
    lockedFrame();
    exec("update app_user set u_password = null where u_id = 'amy'");
    for (const char* user : {"amy", "nobody"}) {
        loginAs(user);
        auto* w = openLock();
        rt::user::type(*w->sle_1, "x");
        driver.answer("ok");
        rt::user::click(*w->cb_3);
        EXPECT_EQ(lastMessage()->title, "密码错误！") << user;
        EXPECT_TRUE(lockOpen());
        // No entry lifts this lock, so the test closes it from code before the next operator's
        // turn.
        rt::close(*w);
    }
}

}  // namespace
}  // namespace satest
