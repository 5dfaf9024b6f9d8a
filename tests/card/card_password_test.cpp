// The password change window and dialog: the steps box by box, the password stored hashed, the cases of a
// card without a password, an empty one and a plain legacy one, and the prompt that only shows its text.
#include "card/card_account.h"
#include "card/w_card_pass_mody.h"
#include "card/w_member_card_password_stop_change.h"
#include "card/w_member_password_check.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

using card::w_card_pass_mody;
using card::w_member_card_password_stop_change;

class CardPasswordTest : public MemberCardTest {
protected:
    bool passwordIs(const std::string& plain, const std::string& no = "10000001") {
        const std::string stored = cardText("卡密码", no);
        return rt::isPasswordHash(stored) && rt::verifyPassword(plain, rt::Value(stored));
    }
};

TEST_F(CardPasswordTest, ChangeWindowLeadsBoxByBoxAndStoresTheHash) {
    addCard("10000002", "挂失的", "挂失", "0", rt::Value(std::string("old")));  // plain, any state
    auto& w = open<w_member_card_password_stop_change>("w_member_card_password_stop_change");
    enter(*w.sle_4, "1000000", 1);
    EXPECT_EQ(lastText(), "注意/卡号位数不正确");
    enter(*w.sle_4, "99999999", 1);
    EXPECT_EQ(lastText(), "注意/卡号不存在，请发行后再用");
    EXPECT_EQ(w.focusedControl(), w.sle_4);
    enter(*w.sle_4, "10000002");
    EXPECT_EQ(w.focusedControl(), w.sle_1);
    driver.clearRecords();
    enter(*w.sle_1, "   ");  // blanks only: nothing at all
    EXPECT_EQ(lastMessage(), nullptr);
    enter(*w.sle_1, "old ", 1);
    EXPECT_EQ(lastText(), "警告/密码错误!");
    EXPECT_FALSE(w.sle_2->enabled());
    enter(*w.sle_1, "old");
    EXPECT_TRUE(w.sle_2->enabled());
    enter(*w.sle_2, "新密码1");
    EXPECT_TRUE(w.sle_3->enabled());
    enter(*w.sle_3, "新密码2", 1);
    EXPECT_EQ(lastText(), "提示/两次输入的密码不一致，请重输！");
    EXPECT_TRUE(passwordIs("old", "10000002"));  // the plain password, checked once, is kept hashed
    enter(*w.sle_3, "新密码1", 1);
    EXPECT_EQ(lastText(), "提示/密码已更改！");
    EXPECT_TRUE(passwordIs("新密码1", "10000002"));
    // Saving again with the present password box still holding the old one: that one no longer matches.
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "警告/密码错误!");
    EXPECT_TRUE(passwordIs("新密码1", "10000002"));
    EXPECT_TRUE(log("10000002").empty());
}

TEST_F(CardPasswordTest, ACardWithoutAPasswordGetsOneAndBothEmptyEntriesStoreTheEmptyPassword) {
    addCard("10000002", "无密码", "启用", "0", rt::Value::null(rt::Kind::String));
    auto& w = open<w_member_card_password_stop_change>("w_member_card_password_stop_change");
    enter(*w.sle_4, "10000002");
    enter(*w.sle_1, "随便");
    enter(*w.sle_2, "");
    enter(*w.sle_3, "", 1);
    EXPECT_EQ(lastText(), "提示/密码已更改！");
    EXPECT_TRUE(passwordIs("", "10000002"));
    EXPECT_FALSE(passwordIs("随便", "10000002"));
}

TEST_F(CardPasswordTest, DialogSavesOnlyAfterTheAcceptedCardsPasswordIsVerified) {
    addCard("10000002", "李四", "禁用", "0", rt::Value(rt::hashPassword("")));
    auto& w = open<w_card_pass_mody>("w_card_pass_mody");
    const rt::Ref<rt::Window> wOpen(&w);  // outlives the window's close
    user::key(w, 'E', rt::KeyFlagCtrl);  // nothing accepted yet: nothing happens
    EXPECT_EQ(lastMessage(), nullptr);
    enter(*w.sle_4, "99999999");  // no such card: emptied without a message
    EXPECT_EQ(w.sle_4->text(), "");
    EXPECT_EQ(lastMessage(), nullptr);
    enter(*w.sle_4, "10000001");
    EXPECT_EQ(w.focusedControl(), w.sle_1);
    enter(*w.sle_1, "12", 1);
    EXPECT_EQ(lastText(), "警告/密码错误!");
    enter(*w.sle_1, "123");
    enter(*w.sle_2, "456");
    // Another card accepted: its password must be verified before a save.
    enter(*w.sle_4, "10000002");
    user::type(*w.sle_3, "456");
    user::click(*w.cb_1);
    EXPECT_EQ(lastText(), "警告/密码错误!");
    EXPECT_TRUE(passwordIs("", "10000002"));
    enter(*w.sle_1, "");  // the stored empty password verifies with an empty entry
    driver.answer("ok");
    user::key(w, 'E', rt::KeyFlagCtrl);
    EXPECT_EQ(lastText(), "提示/密码已更改！");
    EXPECT_TRUE(passwordIs("456", "10000002"));
    EXPECT_TRUE(passwordIs("123"));
    user::key(w, 'X', rt::KeyFlagCtrl);
    EXPECT_FALSE(wOpen.isValid());
}

TEST_F(CardPasswordTest, PromptShowsItsTextAndNothingElse) {
    auto& w = open<card::w_member_password_check>("w_member_password_check", " a'b ");
    EXPECT_EQ(w.sle_1->text(), " a'b ");
    user::key(*w.sle_1, rt::KeyEnter);
    EXPECT_TRUE(w.isValid());
    EXPECT_EQ(lastMessage(), nullptr);
}

}  // namespace
}  // namespace cardtest
