// Top-up, withdrawal and rebate: the card check, the amount checks, one log line and the balance change
// committed together, nothing at all when any statement fails, and the top-up receipt.
#include <algorithm>
#include <fstream>

#include "card/card_account.h"
#include "card/card_receipt.h"
#include "runtime/sys/text.h"
#include "card/w_member_card_money_out.h"
#include "card/w_member_card_money_sales.h"
#include "card/w_member_card_paymoney.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

using card::w_member_card_money;

class CardMoneyTest : public MemberCardTest {
protected:
    // Checks the card and saves the amount; the boxes the save shows are answered by `answers`.
    void deposit(w_member_card_money& w, const std::string& no, const std::string& amount,
                 std::initializer_list<const char*> answers) {
        enter(*w.sle_1, no);
        ASSERT_TRUE(w.sle_2->enabled()) << lastText();
        for (const char* a : answers) driver.answer(a);
        enter(*w.sle_2, amount);
    }
};

TEST_F(CardMoneyTest, OpensInAddOrModifyModeWithTheAmountLocked) {
    auto& add = open<w_member_card_money>("w_member_card_paymoney");
    EXPECT_EQ(add.st_3->text(), "卡上充值添加");
    EXPECT_EQ(add.sle_2->text(), "0.00");
    EXPECT_FALSE(add.sle_2->enabled());
    EXPECT_EQ(add.dw_1->RowCount(), 1);
    EXPECT_EQ(add.focusedControl(), add.sle_1);
    auto& modify = open<w_member_card_money>("w_member_card_money_out", "10000001");
    EXPECT_EQ(modify.st_3->text(), "会员取钱修改");
    EXPECT_EQ(modify.dw_1->GetItemString(1, "会员姓名"), "张三");
    EXPECT_EQ(modify.sle_1->text(), "");
    auto& rebate = open<w_member_card_money>("w_member_card_money_sales");
    EXPECT_EQ(rebate.st_3->text(), "会员卡返点");
    EXPECT_EQ(rebate.sle_2->text(), "");
}

TEST_F(CardMoneyTest, CardCheckRefusesInOrder) {
    addCard("10000002", "李四", "挂失", "0", rt::Value::null(rt::Kind::String));
    addCard("10000003", "无状态", rt::Value::null(rt::Kind::String), "0", rt::Value::null(rt::Kind::String));
    auto& w = open<w_member_card_money>("w_member_card_paymoney");
    struct Case {
        const char* typed;
        const char* message;  // "" passes
        const char* left;     // the card box afterwards
    } cases[] = {
        {"1000000", card::kCardLengthWrong, "1000000"},
        {" 10000001", card::kCardLengthWrong, " 10000001"},  // a blank counts
        {"中文中文", card::kCardNotDigits, "中文中文"},       // the set length, but no digits
        {"1000000A", card::kCardNotDigits, "1000000A"},
        {"99999999", card::kCardMissing, ""},
        {"10000002", card::kCardNotIssued, ""},
        {"1000'001", card::kCardNotDigits, "1000'001"},  // refused before any statement reads it
        {"10000003", "", "10000003"},          // no state passes
        {"10000001", "", "10000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        driver.clearRecords();
        enter(*w.sle_1, c.typed, *c.message ? 1 : 0);
        if (*c.message) EXPECT_EQ(lastText(), std::string("注意/") + c.message);
        else EXPECT_EQ(lastMessage(), nullptr);
        EXPECT_EQ(w.sle_1->text(), c.left);
    }
    EXPECT_TRUE(w.sle_2->enabled());
    EXPECT_EQ(w.focusedControl(), w.sle_2);
    EXPECT_EQ(w.dw_1->GetItemString(1, "会员卡号"), "10000001");
}

TEST_F(CardMoneyTest, TopUpWithdrawalAndRebateFollowAHandKeptLedger) {
    auto& top = open<w_member_card_money>("w_member_card_paymoney");
    deposit(top, "10000001", "1000.00", {"no"});
    EXPECT_EQ(lastText(), "存款成功/结帐打印小票（Y），结帐不打印（N）?");
    EXPECT_EQ(lastMessage()->buttons, rt::Buttons::YesNo);
    EXPECT_EQ(lastMessage()->defaultButton, 2);
    EXPECT_EQ(card("卡余额"), "1100");
    EXPECT_EQ(top.sle_1->text(), "");
    EXPECT_EQ(top.sle_2->text(), "");
    EXPECT_FALSE(top.sle_2->enabled());
    EXPECT_EQ(top.dw_1->GetItemString(1, "会员卡号"), "10000001");
    EXPECT_EQ(top.dw_2->RowCount(), 1);
    EXPECT_EQ(printer.jobs(), 0);

    auto& out = open<w_member_card_money>("w_member_card_money_out");
    deposit(out, "10000001", "1100.01", {"ok"});  // more than the balance: refused, nothing written
    EXPECT_EQ(lastText(), std::string("注意/") + card::kWithdrawalAboveBalance);
    EXPECT_EQ(card("卡余额"), "1100");
    EXPECT_EQ(out.sle_2->text(), "1100.01");
    deposit(out, "10000001", "1100", {"ok"});  // the whole balance
    EXPECT_EQ(lastText(), "注意/取款成功");
    EXPECT_EQ(card("卡余额"), "0");

    auto& rebate = open<w_member_card_money>("w_member_card_money_sales");
    deposit(rebate, "10000001", "0.5", {"ok"});
    EXPECT_EQ(lastText(), "注意/赠送成功");
    EXPECT_EQ(card("卡余额"), "0.5");

    EXPECT_EQ(log(), (std::vector<std::string>{"充值|1000|admin", "取款|1100|admin", "返点|0.5|admin"}));
    EXPECT_EQ(count("select count(*) from card_operation_log where \"操作时间\" is null"), 0);
}

// One bound for every change of card money: above zero (or not below it for the balance a card is issued
// with) and at most kCardAmountLimit, the bound itself taken.
TEST(CardAmount, OneBoundForEveryChangeOfCardMoney) {
    struct Case {
        const char* amount;
        bool zeroPasses;
        const char* refused;
    } cases[] = {
        {"0.01", false, ""},         {"99999.99", false, ""},
        {"100000", false, card::kCardAmountTooLarge},  {"99999.991", false, card::kCardAmountTooLarge},
        {"0", false, card::kAmountNotAboveZero},       {"-0.01", false, card::kAmountNotAboveZero},
        {"0", true, ""},             {"99999.99", true, ""},
        {"-0.01", true, card::kAmountBelowZero},       {"999999999", true, card::kCardAmountTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + (c.zeroPasses ? " zero passes" : ""));
        EXPECT_EQ(card::cardAmountRefusal(rt::Decimal::fromText(c.amount), c.zeroPasses), c.refused);
    }
}

// The amount is an amount field: letters never get in, and an amount the card's bound refuses (or one of a
// third decimal) is refused as the field is left, by its name, before the save's own check; the save needs
// a card number and an amount.
TEST_F(CardMoneyTest, BadAmountsAndEmptyBoxesWriteNothing) {
    auto& w = open<w_member_card_money>("w_member_card_paymoney");
    const std::string notAboveZero = std::string("提示/") + card::kAmountNotAboveZero;
    const std::string tooLarge = std::string("提示/") + card::kCardAmountTooLarge;
    struct Case {
        const char* card;
        const char* amount;
        const char* shown;  // the amount box as typed
        std::string message;
    } cases[] = {
        {"", "10", "10", "注意/请输入卡号"},
        {"10000001", "", "", "注意/请输入金额"},
        {"10000001", "abc", "", "注意/请输入金额"},
        {"10000001", "0", "0", notAboveZero},
        {"10000001", "0.00", "0.00", notAboveZero},
        {"10000001", "-20", "-20", notAboveZero},
        {"10000001", "-", "-", notAboveZero},
        {"10000001", "100000", "100000", tooLarge},
        {"10000001", "999999999", "999999999", tooLarge},
        {"10000001", "1.005", "1.005", "提示/金额只能输入最多 14 位整数和 2 位小数。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + "/" + c.amount);
        user::type(*w.sle_2, "");  // what a refusal left in the box, taken away
        enter(*w.sle_1, "10000001");
        user::type(*w.sle_1, c.card);
        user::type(*w.sle_2, "");
        driver.clearRecords();
        user::type(*w.sle_2, c.amount);
        EXPECT_EQ(w.sle_2->text(), c.shown);
        EXPECT_TRUE(driver.messages().empty());  // no box amid the typing
        driver.answer("ok");
        user::key(*w.sle_2, rt::KeyEnter);
        EXPECT_EQ(lastText(), c.message);
        EXPECT_TRUE(w.sle_2->enabled());  // a refused save changes nothing on the window
        if (c.message.rfind("提示/", 0) == 0) EXPECT_EQ(w.focusedControl(), w.sle_2);
    }
    EXPECT_EQ(card("卡余额"), "100");
    EXPECT_TRUE(log().empty());
}

TEST_F(CardMoneyTest, ACardNotInUseOrUnknownTypedAfterTheCheckTakesNoMoney) {
    addCard("10000002", "李四", "挂失", "50", rt::Value::null(rt::Kind::String));
    for (const char* cls : {"w_member_card_paymoney", "w_member_card_money_out", "w_member_card_money_sales"}) {
        SCOPED_TRACE(cls);
        auto& w = open<w_member_card_money>(cls);
        // Said as the card check says it: not in use, or no such card.
        for (const auto& [other, said] : {std::pair{"10000002", "注意/卡目前没有正常使用，请检查状态后再试"},
                                          std::pair{"99999999", "注意/卡号不存在，请发行后再用"}}) {
            enter(*w.sle_1, "10000001");
            user::type(*w.sle_1, other);
            driver.answer("ok");
            enter(*w.sle_2, "30");
            EXPECT_EQ(lastText(), said);
        }
    }
    EXPECT_EQ(card("卡余额", "10000002"), "50");
    EXPECT_EQ(card("卡余额"), "100");
    EXPECT_EQ(count("select count(*) from card_operation_log"), 0);
}

TEST_F(CardMoneyTest, AFailureAtEveryStatementOfTheTopUpLeavesEverythingAsItWas) {
    auto& w = open<w_member_card_money>("w_member_card_paymoney");
    // The save's statements: server time, log line, balance, commit (the server time falls back to the
    // workstation's, so its failure still stores the top-up).
    int failed = 0;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        enter(*w.sle_1, "10000001");
        const std::string before = card("卡余额");
        const auto logBefore = log().size();
        driver.answer(1);  // a stored top-up asks about the receipt (Yes), a failed one says so (OK)
        // The fifth is the window's read of the stored card, before the question: its failure is told too.
        if (n == 5) driver.answer(1);
        tx->failNthStatement(n, 10);  // SQLITE_IOERR
        enter(*w.sle_2, "10");
        tx->failNthStatement(0, 0);
        EXPECT_FALSE(tx->inUnitOfWork());
        if (lastMessage()->text == "存款不成功") {
            ++failed;
            EXPECT_EQ(card("卡余额"), before);
            EXPECT_EQ(log().size(), logBefore);
        } else {
            EXPECT_EQ(card("卡余额"), (rt::toDec(before) + rt::Decimal(10)).toString());
            EXPECT_EQ(log().size(), logBefore + 1);
        }
    }
    EXPECT_EQ(failed, 3);
}

TEST_F(CardMoneyTest, TopUpReceiptGoesToTheReceiptPrinterAsRawBytes) {
    const auto device = dir / "receipt.prn";
    { std::ofstream(device.string()).put('\0'); }
    std::filesystem::resize_file(device, 0);
    exec("update print_setting set \"小票打印机\" = ?, title_1 = ?, title_4 = ''", {rt::Value(device.string()),
                                                                                    rt::Value("欢迎'光临")});
    auto& w = open<w_member_card_money>("w_member_card_paymoney");
    deposit(w, "10000001", "1000", {"yes"});
    std::ifstream in(device.string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::string> lines = card::topUpReceiptLines("10000001", rt::Decimal(1000));
    std::string text;
    for (const std::string& l : lines) text += rt::toGb18030(l) + "\r\n";
    EXPECT_EQ(bytes, std::string("\x1B\x32\x1B\x43\x16", 5) + text + "\f");
    EXPECT_EQ(lines[0], "欢迎'光临");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "充值金额：1,000.00  元"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "卡余额：1,100.00  元"), lines.end());
    EXPECT_EQ(printer.jobs(), 0);
}

// A member's name pasted with a receipt printer's commands (ESC @ resets it, a form feed cuts the paper,
// ESC p opens the cash drawer) is kept as typed, and prints as its words: on the receipt printer no byte of
// it is a command, on a page no control character is drawn. Every receipt goes through the same writer.
TEST_F(CardMoneyTest, ANameWithPrinterCommandsPrintsAsItsWords) {
    const std::string name = "王😀𠀀\x1b@\fX'; drop table bill;--\x1bp\x07\x19";
    exec("update member_card set 会员姓名 = ? where 会员卡号 = '10000001'", {rt::Value(name)});
    ASSERT_EQ(cardText("会员姓名"), name);
    const auto device = dir / "receipt.prn";
    { std::ofstream(device.string()).flush(); }
    exec("update print_setting set \"小票打印机\" = ?, title_4 = ''", {rt::Value(device.string())});
    auto& w = open<w_member_card_money>("w_member_card_paymoney");
    deposit(w, "10000001", "10", {"yes"});
    std::ifstream in(device.string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x1B\x32\x1B\x43\x16", 5));  // the receipt's own set-up
    EXPECT_EQ(bytes.back(), '\f');                                             // and its own form feed
    for (std::size_t i = 5; i + 1 < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        EXPECT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << "a control byte " << int(c) << " at " << i;
    }
    EXPECT_NE(bytes.find(rt::toGb18030("姓名：王😀𠀀@ X'; drop table bill;--p") + "\r\n"), std::string::npos);
    EXPECT_EQ(cardText("会员姓名"), name);  // stored as typed
    // The same lines through the page printer.
    exec("update print_setting set \"小票打印机\" = null");
    deposit(w, "10000001", "10", {"yes"});
    ASSERT_EQ(printer.sheets().size(), 1u);
    bool named = false;
    for (const auto& call : printer.sheets()[0].canvas->calls()) {
        if (call.name != "drawText") continue;
        for (unsigned char c : call.args) EXPECT_GE(c, 0x20) << call.args;
        named |= call.args.find("王😀𠀀@ X'; drop table bill;--p") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

// Every receipt's writer: what a line holds never becomes a command; a byte that is no character is '?'.
TEST(ReceiptBytes, ControlCharactersNeverReachTheReceiptPrinter) {
    const std::string bytes = card::receiptBytes({"卡号：1\x1b@", "姓名：张\t三\r\n李\x0c", "\xff合计\x1bp\x07\x19"});
    EXPECT_EQ(bytes, std::string("\x1B\x32\x1B\x43\x16", 5) + rt::toGb18030("卡号：1@") + "\r\n" +
                         rt::toGb18030("姓名：张 三 李 ") + "\r\n?" + rt::toGb18030("合计p") + "\r\n\f");
}

TEST_F(CardMoneyTest, WithoutAReceiptPrinterTheReceiptPrintsAsAPage) {
    auto& w = open<w_member_card_money>("w_member_card_paymoney");
    deposit(w, "10000001", "20", {"yes"});
    EXPECT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.sheets().size(), 1u);
    EXPECT_EQ(card("卡余额"), "120");
}

}  // namespace
}  // namespace cardtest
