// The four operation-password prompts, the member password prompt and the shift deposit: what each answers
// its opener, which stored password each compares, and what keeps it open.
#include "bk_fixture.h"

#include "tableservice/w_customer_member_password.h"
#include "tableservice/w_operation_password_prompt.h"
#include "tableservice/w_user_change_turn_yajin.h"

namespace bktest {
namespace {

using tableservice::w_operation_password_prompt;
namespace user = rt::user;

// Types into the modal password prompts and the shift-deposit prompt, then reads the answer they
// leave once closed. Passwords are stored by SQL before a prompt opens, and read back afterwards
// where a plain value should have become a hash. A password prompt answers "ok" or an empty string
// through the shared message; the deposit prompt answers an optional amount instead. The password
// helpers cancel a prompt that a test leaves open, so the modal call can return.
struct Prompt {
    const char* cls;
    // The column of operation_password that this prompt compares; the tests also write it through
    // store().
    const char* column;
    const char* notSet;
    // False only for the on-account prompt, where Enter leaves the window open and the answer
    // empty.
    bool enterPressesOk;
};
// The order matters: EachPromptComparesItsOwnStoredPassword pairs these entries by index with its
// list of right passwords.
const Prompt kPrompts[] = {
    {"w_customer_exit_passord", "签单密码", "没有设置密码,请设置后签单密码后再记入帐单.", true},
    {"w_customer_free_passord", "免费密码", "没有设置密码,请设置免费密码后再记入帐单.", true},
    {"w_customer_signature_passord", "挂帐密码", "没有设置密码,请设置后挂账密码后再记入帐单.", false},
    {"w_customer_write_password", "退单密码", "没有设置密码,请设置后挂账密码后再记入帐单.", true},
};

// The four prompts share the base w_operation_password_prompt, so one helper can cast to it and
// reach the same controls in each of them.
class PasswordPromptTest : public DeskTest {
protected:
    // Opens the prompt, runs `inside`, cancels it when still open; returns the answer (null when none).
    std::string ask(const char* cls, std::function<void(w_operation_password_prompt&)> inside) {
        // The prompt is opened with a non-empty string, so a test that expects an empty answer
        // also proves that the opening parameter is not left behind as one.
        runModal(cls, rt::Parm("ignored"), [&](rt::Window& w) {
            auto& p = dynamic_cast<w_operation_password_prompt&>(w);
            inside(p);
            // An accepted password destroys the window, after which `p` must not be touched; hence
            // the validity check before the cancel click.
            if (w.isValid()) user::click(*p.cb_3);
        });
        return rt::message().stringParm;
    }
    void store(const char* column, const rt::Value& v) {
        // A column name cannot be bound as a parameter, so it is joined into the text while the
        // value is bound. As an update it changes nothing when the table has no row.
        exec(std::string("update operation_password set \"") + column + "\" = ?", {v});
    }
};

TEST_F(PasswordPromptTest, EachPromptComparesItsOwnStoredPassword) {
    // Every operation gets a different password: only the prompt's own one opens it.
    store("签单密码", rt::Value(rt::hashPassword("qd")));
    store("免费密码", rt::Value(rt::hashPassword("mf")));
    store("挂帐密码", rt::Value(rt::hashPassword("gz")));
    store("退单密码", rt::Value(std::string("td")));  // a legacy plain value still compares
    // Same order as kPrompts. With i = 0, "qd" must open the first prompt and "mf", "gz" and "td"
    // must not, which makes 12 refusals and 4 acceptances in all.
    const char* right[] = {"qd", "mf", "gz", "td"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kPrompts[i].cls);
        for (int j = 0; j < 4; ++j) {
            if (i == j) continue;
            // Drops earlier messages, so the wrong-password text checked below belongs to this
            // attempt.
            driver.clearRecords();
            std::string answer = ask(kPrompts[i].cls, [&](w_operation_password_prompt& w) {
                user::type(*w.sle_1, right[j]);
                // Queued before the click, since the message box appears and waits for its answer
                // while the click is still being handled.
                driver.answer("ok");
                user::click(*w.cb_2);
                EXPECT_TRUE(w.isValid());
            });
            EXPECT_EQ(answer, "");
            EXPECT_EQ(lastMessage()->text, tableservice::kPasswordWrong);
        }
        std::string answer = ask(kPrompts[i].cls, [&](w_operation_password_prompt& w) {
            EXPECT_EQ(w.focusedControl(), w.sle_1);
            EXPECT_TRUE(w.sle_1->password());
            user::type(*w.sle_1, right[i]);
            user::click(*w.cb_2);
        });
        EXPECT_EQ(answer, "ok");
    }
}

// A stored password that cannot be read is no "not set": the prompt refuses with the reason and stays open.
TEST_F(PasswordPromptTest, AFailedReadRefusesWithItsReason) {
    store("签单密码", rt::Value(rt::hashPassword("qd")));
    std::string answer = ask("w_customer_exit_passord", [&](w_operation_password_prompt& w) {
        user::type(*w.sle_1, "qd");
        // Armed after typing, so the next statement to run, the read of the stored password,
        // fails. The typed password is the right one, which leaves the failed read as the only
        // cause of the refusal.
        tx->failNthStatement(1, 5);  // SQLITE_BUSY
        driver.answer("ok");
        user::click(*w.cb_2);
        EXPECT_TRUE(w.isValid());
    });
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(lastMessage()->text.starts_with("读取操作密码失败,错误原因:")) << lastMessage()->text;
    EXPECT_NE(lastMessage()->text.find("请稍后再试"), std::string::npos);
}

TEST_F(PasswordPromptTest, APlainStoredPasswordThatOpensIsStoredHashed) {
    store("退单密码", rt::Value(std::string("td")));
    store("免费密码", rt::Value(std::string("mf")));
    // A wrong password changes nothing.
    ask("w_customer_write_password", [&](w_operation_password_prompt& w) {
        // "mf" is the plain password of another operation: wrong here, so it must neither open the
        // prompt nor get "td" rehashed.
        user::type(*w.sle_1, "mf");
        driver.answer("ok");
        user::click(*w.cb_2);
    });
    EXPECT_EQ(text("select \"退单密码\" from operation_password"), "td");
    EXPECT_EQ(ask("w_customer_write_password", [&](w_operation_password_prompt& w) {
                  user::type(*w.sle_1, "td");
                  user::click(*w.cb_2);
              }),
              "ok");
    const std::string stored = text("select \"退单密码\" from operation_password");
    // A hash cannot be compared with a fixed text, so the test asks whether the value has the form
    // of a hash and whether "td" still verifies against it.
    EXPECT_TRUE(rt::isPasswordHash(stored)) << stored;
    EXPECT_TRUE(rt::verifyPassword("td", rt::Value(stored)));
    EXPECT_EQ(text("select \"免费密码\" from operation_password"), "mf");  // the others wait for their own use
}

TEST_F(PasswordPromptTest, NotSetMeansNullEmptyOrNoRowAndNeverABuiltInValue) {
    for (const Prompt& p : kPrompts) {
        SCOPED_TRACE(p.cls);
        // 0 stores null, 1 an empty string, and 2 removes the row. The removal has to come last,
        // because store() needs a row to update.
        for (int how = 0; how < 3; ++how) {
            if (how == 0) store(p.column, rt::Value::null(rt::Kind::String));
            if (how == 1) store(p.column, rt::Value(std::string()));
            if (how == 2) exec("delete from operation_password");
            driver.clearRecords();
            std::string answer = ask(p.cls, [&](w_operation_password_prompt& w) {
                // Three entries against three kinds of "not set" for four prompts: each attempt
                // must bring the prompt's own message, so no entry stands in for a missing
                // password.
                for (const char* typed : {"admin", "123", "888888"}) {
                    user::type(*w.sle_1, typed);
                    driver.answer("ok");
                    user::click(*w.cb_2);
                    EXPECT_TRUE(w.isValid());
                    EXPECT_EQ(lastMessage()->title, "提示");
                    EXPECT_EQ(lastMessage()->text, p.notSet);
                    EXPECT_EQ(lastMessage()->icon, rt::Icon::Information);
                }
            });
            EXPECT_EQ(answer, "");
            // Puts the row back for the next prompt; without it, store() would update nothing and
            // its null and empty cases would silently repeat this one.
            if (how == 2)
                exec("insert into operation_password (\"挂帐密码\", \"退单密码\", \"赠单密码\", \"签单密码\", \"免费密码\") "
                     "values (null, null, null, null, null)");
        }
    }
}

TEST_F(PasswordPromptTest, EmptyEntryAndWrongPasswordKeepThePromptOpen) {
    store("签单密码", rt::Value(rt::hashPassword("Secret")));
    std::string answer = ask("w_customer_exit_passord", [&](w_operation_password_prompt& w) {
        driver.answer("ok");
        user::click(*w.cb_2);
        EXPECT_EQ(lastMessage()->text, tableservice::kPasswordEmpty);
        EXPECT_EQ(lastMessage()->icon, rt::Icon::Question);
        EXPECT_EQ(w.focusedControl(), w.sle_1);
        // Case and blanks at either end count: each entry differs from "Secret" in just one of
        // these ways and is refused.
        for (const char* typed : {"secret", "Secret ", " Secret"}) {
            user::type(*w.sle_1, typed);
            driver.answer("ok");
            user::click(*w.cb_2);
            EXPECT_EQ(lastMessage()->text, tableservice::kPasswordWrong);
            EXPECT_EQ(w.focusedControl(), w.sle_1);
            // The refused entry is selected whole, counting from position 1: length 6 for
            // "secret", 7 for "Secret ".
            EXPECT_EQ(w.sle_1->selectedStart(), 1);
            EXPECT_EQ(w.sle_1->selectedLength(), static_cast<int>(std::string(typed).size()));
        }
        user::type(*w.sle_1, "Secret");
        user::click(*w.cb_2);
    });
    EXPECT_EQ(answer, "ok");
}

TEST_F(PasswordPromptTest, EnterPressesOkExceptInTheOnAccountPrompt) {
    // One password for all four, so the only difference left between the prompts is how they treat
    // Enter.
    for (const Prompt& p : kPrompts) store(p.column, rt::Value(rt::hashPassword("k")));
    for (const Prompt& p : kPrompts) {
        SCOPED_TRACE(p.cls);
        std::string answer = ask(p.cls, [&](w_operation_password_prompt& w) {
            user::type(*w.sle_1, "k");
            user::key(*w.sle_1, rt::KeyEnter);
        });
        EXPECT_EQ(answer, p.enterPressesOk ? "ok" : "");
    }
}

TEST_F(PasswordPromptTest, CancelAndCloseBoxAnswerNothingEvenAfterAnEarlierOk) {
    store("免费密码", rt::Value(rt::hashPassword("k")));
    // This first call must succeed: it leaves "ok" in the shared message, and the two calls after
    // it show that a cancelled or closed prompt does not pass that old answer on.
    EXPECT_EQ(ask("w_customer_free_passord", [&](w_operation_password_prompt& w) {
                  user::type(*w.sle_1, "k");
                  user::click(*w.cb_2);
              }),
              "ok");
    EXPECT_EQ(ask("w_customer_free_passord", [&](w_operation_password_prompt& w) { user::click(*w.cb_3); }), "");
    EXPECT_EQ(ask("w_customer_free_passord", [&](w_operation_password_prompt& w) { user::closeWindow(w); }), "");
}

// The member prompt has a class of its own and is opened with a card number, which picks the
// member_card row whose password is compared.
class MemberPasswordTest : public DeskTest {
protected:
    std::string ask(const std::string& card, std::function<void(tableservice::w_customer_member_password&)> inside) {
        runModal("w_customer_member_password", rt::Parm(card), [&](rt::Window& w) {
            auto& p = dynamic_cast<tableservice::w_customer_member_password&>(w);
            inside(p);
            if (w.isValid()) user::click(*p.cb_3);
        });
        return rt::message().stringParm;
    }
};

TEST_F(MemberPasswordTest, ConfirmsOnlyTheCardsStoredPassword) {
    // Card 1 has a hashed password, card 2 null and card 3 an empty string. Card 99999999, used
    // below, has no row at all.
    exec("insert into member_card (\"会员卡号\", \"卡密码\") values ('00000001', ?), ('00000002', null), ('00000003', '')",
         {rt::Value(rt::hashPassword("m1"))});
    std::string answer = ask("00000001", [&](tableservice::w_customer_member_password& w) {
        driver.answer("ok");
        user::click(*w.cb_2);
        EXPECT_EQ(lastMessage()->text, tableservice::kMemberPasswordEmpty);
        // Differs from the stored "m1" only in case, so it is refused and its 2 characters are
        // selected.
        user::type(*w.sle_1, "M1");
        driver.answer("ok");
        user::click(*w.cb_2);
        EXPECT_EQ(lastMessage()->text, tableservice::kMemberPasswordWrong);
        EXPECT_EQ(w.focusedControl(), w.sle_1);
        EXPECT_EQ(w.sle_1->selectedLength(), 2);
        user::type(*w.sle_1, "m1");
        user::key(*w.sle_1, rt::KeyEnter);
    });
    EXPECT_EQ(answer, "ok");
    // Unlike the operation prompts, this one has no separate text for a missing password: null,
    // empty and unknown card all read as a wrong password.
    for (const char* card : {"00000002", "00000003", "99999999"}) {
        SCOPED_TRACE(card);
        driver.clearRecords();
        EXPECT_EQ(ask(card,
                      [&](tableservice::w_customer_member_password& w) {
                          user::type(*w.sle_1, "anything");
                          driver.answer("ok");
                          user::click(*w.cb_2);
                          EXPECT_TRUE(w.isValid());
                      }),
                  "");
        EXPECT_EQ(lastMessage()->text, tableservice::kMemberPasswordWrong);
    }
}

TEST_F(MemberPasswordTest, APlainCardPasswordThatConfirmsIsStoredHashed) {
    // Both cards hold the same plain password, so an update that reached beyond the confirmed card
    // would show on the second one.
    exec("insert into member_card (\"会员卡号\", \"卡密码\") values ('00000001', 'p1'), ('00000002', 'p1')");
    EXPECT_EQ(ask("00000001",
                  [&](tableservice::w_customer_member_password& w) {
                      user::type(*w.sle_1, "p1");
                      user::click(*w.cb_2);
                  }),
              "ok");
    const std::string stored = text("select \"卡密码\" from member_card where \"会员卡号\" = '00000001'");
    EXPECT_TRUE(rt::isPasswordHash(stored)) << stored;
    EXPECT_TRUE(rt::verifyPassword("p1", rt::Value(stored)));
    // Only the card confirmed.
    EXPECT_EQ(text("select \"卡密码\" from member_card where \"会员卡号\" = '00000002'"), "p1");
}

// Unlike the password helpers, deposit() does not cancel a prompt left open, so each test's
// callback has to close the window itself.
class DepositTest : public DeskTest {
protected:
    std::optional<rt::Decimal> deposit(std::function<void(tableservice::w_user_change_turn_yajin&)> inside) {
        runModal("w_user_change_turn_yajin", rt::Parm(), [&](rt::Window& w) {
            inside(dynamic_cast<tableservice::w_user_change_turn_yajin&>(w));
        });
        // An empty optional means the prompt was cancelled or closed. Zero is a real answer, so
        // the two must be told apart by the optional and not by the amount.
        return tableservice::depositAnswer();
    }
};

TEST_F(DepositTest, AcceptReturnsTheAmountCancelReturnsNone) {
    auto typed = deposit([](tableservice::w_user_change_turn_yajin& w) {
        EXPECT_EQ(w.focusedControl(), w.em_1);
        user::type(*w.em_1, "500.5");
        user::click(*w.cb_2);
    });
    ASSERT_TRUE(typed);
    // 5005 with one decimal place is 500.5, compared exactly as a decimal. The shared message
    // carries the same amount as a double.
    EXPECT_EQ(*typed, rt::Decimal::fromScaled(5005, 1));
    EXPECT_DOUBLE_EQ(rt::message().doubleParm, 500.5);

    // Enter with nothing typed accepts the prompt and counts as a deposit of zero, not as a
    // cancel.
    auto empty = deposit([](tableservice::w_user_change_turn_yajin& w) { user::key(*w.em_1, rt::KeyEnter); });
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isZero());

    EXPECT_FALSE(deposit([](tableservice::w_user_change_turn_yajin& w) { user::click(*w.cb_3); }));
    EXPECT_FALSE(deposit([](tableservice::w_user_change_turn_yajin& w) { user::closeWindow(w); }));
}

// A negative deposit is refused with a word, by the button and by Enter alike; the prompt stays for the
// amount typed next.
TEST_F(DepositTest, ANegativeDepositIsRefusedAndThePromptStays) {
    auto typed = deposit([this](tableservice::w_user_change_turn_yajin& w) {
        for (bool byEnter : {false, true}) {
            SCOPED_TRACE(byEnter);
            user::type(*w.em_1, "-50");
            driver.answer("ok");
            if (byEnter)
                user::key(*w.em_1, rt::KeyEnter);
            else
                user::click(*w.cb_2);
            // ASSERT rather than EXPECT, because the next line dereferences the pointer.
            ASSERT_NE(lastMessage(), nullptr);
            EXPECT_EQ(lastMessage()->text, tableservice::kNegativeDeposit);
            EXPECT_TRUE(w.isOpen());
            EXPECT_EQ(w.focusedControl(), w.em_1);
            // Without this, the second round could pass on the message left by the first.
            driver.clearRecords();
        }
        user::type(*w.em_1, "50");
        user::click(*w.cb_2);
    });
    ASSERT_TRUE(typed);
    // Neither refused -50 may leave a trace in the answer; only the amount accepted last comes
    // back.
    EXPECT_EQ(*typed, rt::Decimal(50));
}

}  // namespace
}  // namespace bktest
