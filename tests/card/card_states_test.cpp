// Report lost, disable, return, enable and the disabling window: the card check per window, the password
// (right, wrong, empty, none, a plain stored one upgraded to its hash), the log line and the state written
// together, and nothing written when the typed card is not in an accepted state.
#include "card/card_account.h"
#include "card/w_member_card_states.h"
#include "card/w_member_card_states_logoff.h"
#include "card/w_member_card_states_lost.h"
#include "card/w_member_card_states_start.h"
#include "card/w_member_card_states_stop.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

using card::w_member_card_states;

class CardStatesTest : public MemberCardTest {
protected:
    w_member_card_states& checked(const char* cls, const std::string& no) {
        auto& w = open<w_member_card_states>(cls);
        enter(*w.sle_1, no);
        EXPECT_TRUE(w.sle_2->enabled()) << lastText();
        return w;
    }
    std::string stored(const std::string& no) { return cardText("卡密码", no); }
};

TEST_F(CardStatesTest, EachWindowAcceptsItsStatesAndSaysItsWords) {
    addCard("10000002", "挂失的", "挂失", "0", rt::Value::null(rt::Kind::String));
    struct Case {
        const char* cls;
        const char* caption;
        const char* card;
        const char* refusal;  // "" passes
    } cases[] = {
        {"w_member_card_states_lost", "会员卡挂失", "10000002", card::kCardNotIssued},
        {"w_member_card_states_stop", "会员卡禁用", "10000002", card::kCardNotInUse},
        {"w_member_card_states_logoff", "会员退卡", "10000002", card::kCardNotInUse},
        {"w_member_card_states_start", "会员卡启用", "10000001", "卡号目前正常使用，无须启用"},
        {"w_member_card_states_start", "会员卡启用", "10000002", ""},
        {"w_customar_leaveout_card_pay", "会员卡禁用", "10000002", card::kCardNotInUse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.card);
        driver.clearRecords();
        auto& w = open<w_member_card_states>(c.cls);
        EXPECT_EQ(w.st_3->text(), c.caption);
        EXPECT_FALSE(w.sle_2->enabled());
        enter(*w.sle_1, c.card, *c.refusal ? 1 : 0);
        if (*c.refusal) {
            EXPECT_EQ(lastText(), std::string("注意/") + c.refusal);
            EXPECT_EQ(w.sle_1->text(), "");
        } else {
            EXPECT_TRUE(w.sle_2->enabled());
            EXPECT_EQ(w.focusedControl(), w.sle_2);
        }
        rt::close(w);
    }
    auto& modify = open<w_member_card_states>("w_member_card_states_lost", "10000001");
    EXPECT_EQ(modify.st_3->text(), "会员卡挂失修改");
    EXPECT_EQ(modify.dw_1->GetItemString(1, "会员姓名"), "张三");
}

// The second disabling window asks the card's password as the first does and says the same words.
TEST_F(CardStatesTest, TheCardDisablingWindowDisablesACardInUseAfterItsPassword) {
    auto& w = checked("w_customar_leaveout_card_pay", "10000001");
    driver.answer("ok");
    enter(*w.sle_2, "12");
    EXPECT_EQ(lastText(), "警告/密码错误!");
    EXPECT_EQ(cardText("卡状态"), "启用");
    driver.answer("ok");
    enter(*w.sle_2, "123");
    EXPECT_EQ(lastText(), "提示/卡禁用成功！");
    EXPECT_EQ(cardText("卡状态"), "禁用");
}

TEST_F(CardStatesTest, LostThenEnabledThenDisabledThenReturned) {
    auto& lost = checked("w_member_card_states_lost", "10000001");
    driver.answer("ok");
    enter(*lost.sle_2, "123");
    EXPECT_EQ(lastText(), "提示/卡挂失成功！");
    EXPECT_EQ(cardText("卡状态"), "挂失");

    auto& start = checked("w_member_card_states_start", "10000001");
    driver.answer("ok");
    enter(*start.sle_2, "whatever");  // enabling asks no password
    EXPECT_EQ(lastText(), "提示/卡启用成功！");
    EXPECT_EQ(cardText("卡状态"), "启用");

    auto& stop = checked("w_member_card_states_stop", "10000001");
    driver.answer("ok");
    user::click(*stop.cb_3);
    EXPECT_EQ(lastText(), "警告/密码错误!");
    EXPECT_EQ(cardText("卡状态"), "启用");
    driver.answer("ok");
    enter(*stop.sle_2, "123");
    EXPECT_EQ(lastText(), "提示/卡禁用成功！");
    EXPECT_EQ(cardText("卡状态"), "禁用");

    // A disabled card typed after another card passed the check cannot be returned: the save checks the
    // number it has not checked (and shows its card) before anything is written.
    addCard("10000002", "李四", "启用", "0", rt::Value::null(rt::Kind::String));
    auto& logoff = checked("w_member_card_states_logoff", "10000002");
    driver.answer("ok");
    user::type(*logoff.sle_1, "10000001");
    user::type(*logoff.sle_2, "123");
    user::click(*logoff.cb_3);
    EXPECT_EQ(lastText(), std::string("注意/") + card::kCardNotInUse);
    EXPECT_EQ(cardText("卡状态"), "禁用");

    EXPECT_EQ(log(), (std::vector<std::string>{"挂失|<null>|admin", "启用|<null>|admin", "禁用|<null>|admin"}));
}

// A card is taken back only when no money is on it: the check says the balance before the password is
// asked, and the save reads it again (money put on since the check). The enabling window says a returned
// card was returned.
TEST_F(CardStatesTest, ACardHoldingMoneyIsNotTakenBack) {
    auto& logoff = open<w_member_card_states>("w_member_card_states_logoff");
    enter(*logoff.sle_1, "10000001", 1);
    EXPECT_EQ(lastText(), "注意/该会员卡还有余额 100.00 元，请先取款后再退卡！");
    EXPECT_FALSE(logoff.sle_2->enabled());
    rt::close(logoff);

    addCard("10000002", "李四", "启用", "0", rt::Value::null(rt::Kind::String));
    auto& late = checked("w_member_card_states_logoff", "10000002");
    exec("update member_card set \"卡余额\" = 100 where \"会员卡号\" = '10000002'");
    driver.answer("ok");
    user::click(*late.cb_3);
    EXPECT_EQ(lastText(), "注意/该会员卡还有余额 0.01 元，请先取款后再退卡！");
    EXPECT_EQ(cardText("卡状态", "10000002"), "启用");
    EXPECT_TRUE(log("10000002").empty());

    exec("update member_card set \"卡余额\" = 0 where \"会员卡号\" = '10000002'");
    driver.answer("ok");
    user::click(*late.cb_3);
    EXPECT_EQ(lastText(), "提示/退卡成功！");
    EXPECT_EQ(cardText("卡状态", "10000002"), "退卡");
    rt::close(late);

    auto& start = open<w_member_card_states>("w_member_card_states_start");
    enter(*start.sle_1, "10000002", 1);
    EXPECT_EQ(lastText(), "注意/卡已退卡，不能启用");
}

TEST_F(CardStatesTest, PasswordCases) {
    addCard("10000002", "无密码", "启用", "0", rt::Value::null(rt::Kind::String));
    addCard("10000003", "空密码", "启用", "0", rt::Value(std::string()));
    addCard("10000004", "旧密码", "启用", "0", rt::Value(std::string("abc")));
    struct Case {
        const char* card;
        const char* typed;
        bool passes;
    } cases[] = {
        {"10000001", "124", false}, {"10000001", "123 ", false}, {"10000001", "", false},
        {"10000002", "anything", true},  // no password set: the card-state windows accept any entry
        {"10000003", "x", false},        {"10000003", "", true},
        {"10000004", "ABC", false},      {"10000004", "abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + "/" + c.typed);
        exec("update member_card set \"卡状态\" = '启用' where \"会员卡号\" = ?", {rt::Value(c.card)});
        auto& w = checked("w_member_card_states_lost", c.card);
        driver.answer("ok");
        user::type(*w.sle_2, c.typed);
        user::click(*w.cb_3);
        EXPECT_EQ(lastText(), c.passes ? "提示/卡挂失成功！" : "警告/密码错误!");
        EXPECT_EQ(cardText("卡状态", c.card), c.passes ? "挂失" : "启用");
        rt::close(w);
    }
    // The plain password that passed is stored as its hash now, and still verifies.
    EXPECT_TRUE(rt::isPasswordHash(stored("10000004")));
    EXPECT_TRUE(rt::verifyPassword("abc", rt::Value(stored("10000004"))));
    EXPECT_EQ(stored("10000002"), "<null>");
}

TEST_F(CardStatesTest, AFailedStateWriteTakesItsLogLineAndThePasswordUpgradeWithIt) {
    exec("update member_card set \"卡密码\" = 'abc'");
    auto& w = checked("w_member_card_states_stop", "10000001");
    user::type(*w.sle_2, "abc");
    // Statements of the save: the password count and read (a failed read matches nothing), the upgrade
    // (a failed one keeps the plain form for the next check), the card's state read again, the server time
    // (the workstation's stands in), the log line, the state and the commit.
    struct Case {
        int n;
        const char* message;
        const char* state;
        bool hashed;
    } cases[] = {
        {1, "警告/密码错误!", "启用", false},
        {2, "警告/密码错误!", "启用", false},
        {3, "提示/卡禁用成功！", "禁用", false},
        {4, "警告/禁用出现错误，请重新登陆后重试！", "启用", false},
        {5, "提示/卡禁用成功！", "禁用", true},
        {6, "警告/禁用出现错误，请重新登陆后重试！", "启用", false},
        {7, "警告/禁用出现错误，请重新登陆后重试！", "启用", false},
        {8, "警告/禁用出现错误，请重新登陆后重试！", "启用", false},
        {10, "提示/卡禁用成功！", "禁用", true},  // past the commit and the record read again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        driver.answer("ok");
        tx->failNthStatement(c.n, 10);
        user::click(*w.cb_3);
        tx->failNthStatement(0, 0);
        EXPECT_FALSE(tx->inUnitOfWork());
        EXPECT_EQ(lastText(), c.message);
        EXPECT_EQ(cardText("卡状态"), c.state);
        EXPECT_EQ(rt::isPasswordHash(stored("10000001")), c.hashed);
        EXPECT_EQ(log().size(), std::string(c.state) == "禁用" ? 1u : 0u);
        exec("update member_card set \"卡密码\" = 'abc', \"卡状态\" = '启用'");
        exec("delete from card_operation_log");
    }
}

}  // namespace
}  // namespace cardtest
