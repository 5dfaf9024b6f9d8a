// A card's life through the windows against a hand-kept ledger, and a member consumption killed after any
// statement: the database then holds the purchase whole or not at all.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "card/card_account.h"
#include "card/w_card_pass_mody.h"
#include "card/w_member_card_goods_duixian.h"
#include "card/w_member_card_money.h"
#include "card/w_member_card_states.h"
#include "card/w_member_card_states_lost.h"
#include "card/w_member_card_states_start.h"
#include "card/w_member_card_states_stop.h"
#include "card/w_member_make_card_start.h"
#include "card/w_out.h"
#include "card/w_out_sk.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

// Drives card windows as an operator would and compares what the database then holds with figures
// worked out by hand. The set-up fixes one product, one gift and the points rule, so each expected
// number follows from those rows. The first test walks a single card through a chain of steps,
// each starting from the balance, points and log the step before left, so their order matters. The
// second repeats one purchase in forked child processes, killing each child one statement later
// than the last, while the parent reopens the database and checks what survived.
class CardLedgerTest : public MemberCardTest {
protected:
    void SetUp() override {
        MemberCardTest::SetUp();
        exec("update print_setting set \"打印小票\" = 'f'");
        // The level's 100 and the 1 in the goods row both leave the price whole: three pieces cost
        // 3 x 122.20 = 366.60.
        exec("insert into card_level (\"编号\", \"会员卡级别\", \"折扣\") values ('01', '普通', ?)", {rt::Value(rt::Decimal(100))});
        exec("insert into goods (\"商品编号\", \"商品名称\", \"预售价\", \"商品数量\", \"折扣\") values ('G1', '茶叶', ?, ?, ?)",
             {rt::Value(rt::toDec("122.20")), rt::Value(rt::Decimal(10)), rt::Value(rt::Decimal(1))});
        // With this basis and amount_3 at 10, a purchase earns a tenth of its money in points,
        // rounded to a whole number.
        exec("update points_setting set basis = '消费', switch_1 = 't', amount_1 = ?, amount_3 = ?",
             {rt::Value(rt::Decimal(0)), rt::Value(rt::Decimal(10))});
        exec("insert into redemption_goods (\"id\", \"bianhao\", \"name\", \"商品数量\") values ('R1', 'B1', '雨伞', ?)",
             {rt::Value(rt::Decimal(5))});
        // An update, so it relies on a goods_points row for R1 being there once the gift is
        // inserted; without one the price of 12 points would be set nowhere.
        exec("update goods_points set \"兑换积分\" = ? where \"id\" = 'R1'", {rt::Value(rt::Decimal(12))});
    }
    // Money and points are compared as text, without trailing zeros: "633.4", not "633.40". The
    // two stocks belong to G1 and R1, not to the card, and are held in whole pieces: the tables
    // keep them times 10000, so 10 pieces are stored as 100000.
    struct Ledger {
        std::string balance, points, spent, state;
        long long logLines, goodsStock, giftStock;
    };
    // Reads everything afresh from the database, never from a window. The values must stay in the
    // order of Ledger's fields: the first four are all strings, so a swap would still compile.
    Ledger now(const std::string& no) {
        return {card("卡余额", no), card("卡积分", no), card("累计消费金额", no), cardText("卡状态", no),
                count("select count(*) from card_operation_log where \"会员卡号\" = ?", {rt::Value(no)}),
                count("select \"商品数量\" / 10000 from goods where \"商品编号\" = 'G1'"),
                count("select \"商品数量\" / 10000 from redemption_goods where \"id\" = 'R1'")};
    }
    // Uses EXPECT throughout, so one wrong step reports each differing figure instead of stopping
    // at the first.
    void expect(const std::string& no, const Ledger& l) {
        const Ledger n = now(no);
        EXPECT_EQ(n.balance, l.balance);
        EXPECT_EQ(n.points, l.points);
        EXPECT_EQ(n.spent, l.spent);
        EXPECT_EQ(n.state, l.state);
        EXPECT_EQ(n.logLines, l.logLines);
        EXPECT_EQ(n.goodsStock, l.goodsStock);
        EXPECT_EQ(n.giftStock, l.giftStock);
    }
    // Sells `qty` pieces of G1 through the purchase window and its password dialog. The ASSERT
    // inside leaves only this helper, so a caller runs on to its own ledger check after a failure.
    void consume(const std::string& no, const std::string& password, const char* qty) {
        auto& w = open<card::w_out>("w_out");
        enter(*w.sle_1, no);
        w.dw_1->SetColumn("bianhao");
        w.dw_1->SetText("G1");
        user::key(*w.dw_1, rt::KeyEnter);
        w.dw_1->SetColumn("shu");
        w.dw_1->SetText(qty);
        w.dw_1->triggerEvent("editchanged", rt::EventArgs{rt::Value(1L), rt::Value("shu"), rt::Value(qty)});
        user::click(*w.cb_2);
        // The dialog is found as the window opened last. If the purchase was refused before it,
        // the cast gives null and the last message says why.
        auto* sk = dynamic_cast<card::w_out_sk*>(rt::app().openWindows().back().get());
        ASSERT_NE(sk, nullptr) << lastText();
        const rt::Ref<rt::Window> skOpen(sk);  // outlives the window's close
        user::type(*sk->sle_car_pass, password);
        user::click(*sk->cb_2);
        EXPECT_FALSE(skOpen.isValid()) << lastText();
        rt::close(w);
    }
};

TEST_F(CardLedgerTest, ACardsLifeMatchesTheLedger) {
    const std::string no = "66666666";
    // Issued with a password, through the member record window.
    auto& issue = open<card::w_member_make_card_start>("w_member_make_card_start");
    for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{
             {"会员卡号", "66666666"}, {"会员姓名", "李雷"}, {"卡类型", "储值卡"}, {"卡状态", "启用"}, {"卡密码", "8888"},
             {"会员卡级别", "01"}})
        issue.dw_1->SetItem(1, c, rt::Value(v));
    // Answers are queued before the action that raises the box, because the box is answered while
    // the click is still running.
    driver.answer("ok");
    user::click(*issue.cb_3);
    rt::close(issue);
    expect(no, {"0", "0", "0", "启用", 0, 10, 5});

    // One C++ type serves top-up and withdrawal; the class name passed to open picks which of them
    // runs.
    auto& top = open<card::w_member_card_money>("w_member_card_paymoney");
    enter(*top.sle_1, no);
    driver.answer("no");
    enter(*top.sle_2, "1000.00");
    expect(no, {"1000", "0", "0", "启用", 1, 10, 5});

    consume(no, "8888", "3");  // 366.60 at full price; 36.66 -> 37 points
    // 1000 - 366.60 = 633.4 and 10 - 3 = 7 pieces. The log count stays at 1, since a purchase
    // writes no line to card_operation_log.
    expect(no, {"633.4", "37", "366.6", "启用", 1, 7, 5});

    auto& gift = open<card::w_member_card_goods_duixian>("w_member_card_goods_duixian");
    enter(*gift.sle_1, no);
    gift.wf_add_line();
    gift.dw_2->SetItem(1, "name", rt::Value("雨伞"));
    gift.dw_2->SetColumn("shu");
    gift.dw_2->SetText("3");
    gift.dw_2->triggerEvent("editchanged", rt::EventArgs{rt::Value(1L), rt::Value("shu"), rt::Value("3")});
    driver.answer("ok");
    driver.answer("ok");
    user::click(*gift.cb_3);
    // Three gifts at 12 points take 36 of the 37 points and 3 of the 5 pieces. Balance and log
    // stay as they were.
    expect(no, {"633.4", "1", "366.6", "启用", 1, 7, 2});

    auto& out = open<card::w_member_card_money>("w_member_card_money_out");
    enter(*out.sle_1, no);
    driver.answer("ok");
    enter(*out.sle_2, "133.40");
    expect(no, {"500", "1", "366.6", "启用", 2, 7, 2});

    auto& pass = open<card::w_card_pass_mody>("w_card_pass_mody");
    enter(*pass.sle_4, no);
    enter(*pass.sle_1, "8888");
    enter(*pass.sle_2, "2468");
    driver.answer("ok");
    enter(*pass.sle_3, "2468");
    EXPECT_EQ(lastText(), "提示/密码已更改！");

    auto& lost = open<card::w_member_card_states>("w_member_card_states_lost");
    enter(*lost.sle_1, no);
    driver.answer("ok");
    enter(*lost.sle_2, "8888");  // the old password no longer
    EXPECT_EQ(lastText(), "警告/密码错误!");
    driver.answer("ok");
    enter(*lost.sle_2, "2468");
    // The third log line is the loss report alone: neither the password change nor the attempt
    // with the wrong password added one.
    expect(no, {"500", "1", "366.6", "挂失", 3, 7, 2});

    // A lost card buys nothing: refused at the card check.
    auto& w = open<card::w_out>("w_out");
    enter(*w.sle_1, no, 1);
    EXPECT_EQ(lastText(), "会员消费/该卡已挂失，不能进行消费 ...");
    EXPECT_EQ(w.dw_2->RowCount(), 0);
    rt::close(w);
    expect(no, {"500", "1", "366.6", "挂失", 3, 7, 2});

    auto& start = open<card::w_member_card_states>("w_member_card_states_start");
    enter(*start.sle_1, no);
    driver.answer("ok");
    user::click(*start.cb_3);
    auto& stop = open<card::w_member_card_states>("w_member_card_states_stop");
    enter(*stop.sle_1, no);
    driver.answer("ok");
    enter(*stop.sle_2, "2468");
    // Checked once after both changes, so the count goes from 3 to 5; that the card was in use in
    // between shows only in the log rows below.
    expect(no, {"500", "1", "366.6", "禁用", 5, 7, 2});
    EXPECT_EQ(rows("select \"状态类型\", money(\"操作金额\") from card_operation_log where \"会员卡号\" = ? order by id",
                   {rt::Value(no)}),
              (std::vector<std::string>{"充值|1000", "取款|133.4", "挂失|<null>", "启用|<null>", "禁用|<null>"}));
    EXPECT_TRUE(rt::isPasswordHash(cardText("卡密码", no)));
}

// Armed only in the child. Set to 3, it reaches zero at the third statement; left at 0, the first
// decrement gives -1 and nothing is killed.
int statementsToKillAfter = 0;

// SIGKILL cannot be caught, so no destructor, rollback or commit runs on the way out and the
// database files stay as a crash would leave them.
int killAfterStatements(unsigned, void*, void* statement, void*) {
    // Counts the statements the program runs on its connection and dies after the chosen one has run.
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && --statementsToKillAfter == 0) kill(getpid(), SIGKILL);
    return 0;
}

TEST_F(CardLedgerTest, AConsumptionKilledAfterAnyStatementIsWholeOrAbsent) {
    exec("update member_card set \"卡余额\" = ?", {rt::Value(rt::Decimal(1000))});
    const Ledger before = now("10000001");
    // The bound only stops a runaway loop; the normal way out is the return in the first round
    // whose child finishes.
    for (int killAfter = 1; killAfter < 60; ++killAfter) {
        SCOPED_TRACE(killAfter);
        // An SQLite connection must not be carried across a fork, so the parent closes its own
        // first and the child opens another.
        ASSERT_EQ(tx->disconnect(), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            rt::sql::Transaction child;
            child.Database = database();
            if (child.connect() != 0) _exit(3);
            corefun::setSQLCA(&child);
            // Each way out of the child is _exit, so it never runs on into the parent's checks or
            // the test framework's shutdown. The codes tell the failures apart: 3 no connection, 4
            // driver failure, 5 no dialog, 6 dialog still open.
            driver.setFailureHandler([](const std::string&) { _exit(4); });
            auto& w = open<card::w_out>("w_out");
            enter(*w.sle_1, "10000001");
            w.dw_1->SetColumn("bianhao");
            w.dw_1->SetText("G1");
            user::key(*w.dw_1, rt::KeyEnter);
            w.dw_1->SetColumn("shu");
            w.dw_1->SetText("3");
            w.dw_1->triggerEvent("editchanged", rt::EventArgs{rt::Value(1L), rt::Value("shu"), rt::Value("3")});
            user::click(*w.cb_2);
            auto* sk = dynamic_cast<card::w_out_sk*>(rt::app().openWindows().back().get());
            if (!sk) _exit(5);
            user::type(*sk->sle_car_pass, "123");
            rt::Ref<rt::Window> skOpen(sk);  // a stored purchase closes the dialog
            // Armed only once the dialog is filled in, so the count starts with the statements of
            // the save and not with those that load the windows.
            statementsToKillAfter = killAfter;
            sqlite3_trace_v2(child.handle(), SQLITE_TRACE_STMT, killAfterStatements, nullptr);
            user::click(*sk->cb_2);
            _exit(skOpen.isValid() ? 6 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_EQ(tx->connect(), 0);
        corefun::setSQLCA(tx.get());
        // The purchase row alone decides which outcome to expect; the other tables must then agree
        // with it.
        const bool stored = count("select count(*) from member_consumption") > 0;
        const Ledger n = now("10000001");
        if (stored) {  // whole: the purchase, its line, the charge, the points and the stock
            EXPECT_EQ(n.balance, "633.4");
            EXPECT_EQ(n.points, "37");
            EXPECT_EQ(n.goodsStock, 7);
            EXPECT_EQ(count("select count(*) from member_consumption_line"), 1);
        } else {  // absent: nothing of it
            EXPECT_EQ(n.balance, before.balance);
            EXPECT_EQ(n.points, before.points);
            EXPECT_EQ(n.goodsStock, before.goodsStock);
            EXPECT_EQ(count("select count(*) from member_consumption_line"), 0);
        }
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
            if (!stored) continue;
            // Killed after its commit (reading the receipt switch): already whole. Start over from nothing.
            exec("delete from member_consumption");
            exec("delete from member_consumption_line");
            // Puts back the starting figures, as the next round expects 1000 - 366.60 and 10 - 3
            // again; left alone, it would start from 633.4 and 7 pieces.
            exec("update member_card set \"卡余额\" = ?, \"卡积分\" = 0, \"累计消费金额\" = 0", {rt::Value(rt::Decimal(1000))});
            exec("update goods set \"商品数量\" = ?", {rt::Value(rt::Decimal(10))});
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(stored);
        // Finishing in round 10 means rounds 1 to 9 were each killed, so the test cannot pass
        // having tried only a few places.
        EXPECT_GE(killAfter, 10);
        return;
    }
    ADD_FAILURE() << "the consumption never completed";
}

}  // namespace
}  // namespace cardtest
