// The card set-up: the error log of a list's database error, the reminder settings window and the receipt
// print settings window.
#include <fstream>

#include "card/f_b_tx.h"
#include "card/w_b_print_setup.h"
#include "card/w_b_tx_setup.h"
#include "runtime/sys/text.h"
#include "tests/card/member_card_fixture.h"
#include "widgets/f_listdberror.h"

namespace cardtest {
namespace {

// Checks how card set-up behaves when saving works and when the database refuses. Errors are
// provoked by making the n-th coming statement fail, and the test then looks at the message shown,
// the stored row and, for reminders, the values the running program holds. The injection is
// switched off again before the tables are read, so the checks' own queries are not hit. The error
// log is read by a relative path, so it belongs to the current directory.
class CardSetupTest : public MemberCardTest {
protected:
    // Binary mode keeps the line ends as written; a log that does not exist reads as an empty
    // string.
    static std::string bytes() {
        std::ifstream in("error.log", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::string log() { return rt::fromGb18030(bytes()); }
};

TEST_F(CardSetupTest, ErrorLogAppendsOneEntryPerErrorAndShowsIt) {
    driver.answer("ok");
    EXPECT_EQ(widgets::f_listdberror(-195, "NOT NULL constraint failed\nsecond line", 3), 1);
    EXPECT_EQ(lastMessage()->title, "数据储存错误");
    EXPECT_EQ(lastMessage()->text, "第 3 行错误 !\r\n错误码: -195 NOT NULL constraint failed\nsecond line");
    EXPECT_EQ(lastMessage()->icon, rt::Icon::StopSign);
    driver.answer("ok");
    widgets::f_listdberror(-193, "dup", 1);
    const std::string text = log();
    const auto first = text.find(" 错误码: -195 错误信息: NOT NULL constraint failed\nsecond line\r\n");
    ASSERT_NE(first, std::string::npos);
    // Searching from the first entry's position shows that the second was appended after it, not
    // written over it.
    EXPECT_NE(text.find(" 错误码: -193 错误信息: dup\r\n", first), std::string::npos);
    EXPECT_EQ(text.substr(4, 1), "/");
    // Written in the Chinese code page, as the other error files are: 错误码 in two bytes a character.
    EXPECT_NE(bytes().find("\xB4\xED\xCE\xF3\xC2\xEB"), std::string::npos);
    // The same word as UTF-8, nine bytes instead of six, must not appear.
    EXPECT_EQ(bytes().find("错误码"), std::string::npos);
    // The log cannot be written: the operator still sees the error.
    std::filesystem::remove("error.log");
    // A directory under the log's name makes opening it for writing fail whatever rights the user
    // running the test has.
    std::filesystem::create_directory("error.log");
    driver.answer("ok");
    EXPECT_EQ(widgets::f_listdberror(-1, "x", 0), 1);
    EXPECT_EQ(lastMessage()->title, "数据储存错误");
}

TEST_F(CardSetupTest, ReminderSettingsShowAndSaveAllTenValuesTogether) {
    // Only a lower-case 't' counts as on: the capital 'T' and the null both show as unticked boxes
    // below.
    exec("update reminder_setting set switch_1 = 'T', switch_2 = null, switch_5 = 't', threshold_5 = ?, remind_text = '生日快乐'",
         {rt::Value(rt::toDec("12.5"))});
    auto& w = open<card::w_b_tx_setup>("w_b_tx_setup");
    EXPECT_FALSE(w.cbx_1->checked());
    EXPECT_FALSE(w.cbx_2->checked());
    EXPECT_TRUE(w.cbx_5->checked());
    EXPECT_EQ(w.em_5->text(), "12.50");
    EXPECT_EQ(w.sle_1->text(), "生日快乐");
    w.cbx_1->setChecked(true);
    w.cbx_5->setChecked(false);
    w.em_1->setText("3");
    w.sle_1->setText("它's here");
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "提示/设置成功！");
    // The whole row is rewritten, so the null switch_2 comes back as 'f' although nobody touched
    // its box.
    EXPECT_EQ(rows("select switch_1, money(threshold_1), switch_2, switch_5, money(threshold_5), remind_text from reminder_setting"),
              (std::vector<std::string>{"t|3|f|f|12.5|它's here"}));
    const auto saved = rows("select * from reminder_setting");
    // Each round must end in the failure message, so the save has to run at least seven
    // statements, and an error in any of these seven must undo the rest.
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // In round 1 this makes the box differ from the stored switch, so a partial write, or
        // globals changed too early, would show.
        w.cbx_4->setChecked(!w.cbx_4->checked());
        driver.answer("ok");
        tx->failNthStatement(n, 10);
        user::click(*w.cb_3);
        tx->failNthStatement(0, 0);
        EXPECT_EQ(lastText(), "警告/设置失败，请重新设置！");
        EXPECT_EQ(rows("select * from reminder_setting"), saved);
        // nor does the running program follow the switch that was not stored
        EXPECT_EQ(rows("select switch_4 from reminder_setting"), std::vector<std::string>{card::remindGlobals().gs_remind_switch_4});
    }
    // Loads the globals from the table again; they must now carry the 't' and the 3 of the one
    // save that succeeded.
    card::f_b_tx(rt::Value(std::string("select")));
    EXPECT_EQ(card::remindGlobals().gs_remind_switch_1, "t");
    EXPECT_EQ(card::remindGlobals().gdc_remind_threshold_1.toDecimal(), rt::Decimal(3));
}

TEST_F(CardSetupTest, PrintSettingsSaveCloseOrStayOpenAfterAFailure) {
    auto& w = open<card::w_b_print_setup>("w_b_print_setup");
    const rt::Ref<rt::Window> wOpen(&w);  // outlives the window's close
    ASSERT_EQ(w.dw_1->RowCount(), 1);
    w.dw_1->SetItem(1, "title_2", rt::Value("本店'地址"));
    w.dw_1->SetItem(1, "小票打印机", rt::Value("/dev/usb/lp0"));
    // 19 is SQLITE_CONSTRAINT, a refusal by the database that reaches the operator through the
    // list's error box.
    tx->failNthStatement(1, 19);
    driver.answer("ok");  // the list's database error, logged and shown
    user::click(*w.cb_save);
    tx->failNthStatement(0, 0);
    EXPECT_TRUE(wOpen.isValid());
    EXPECT_EQ(lastMessage()->title, "数据储存错误");
    EXPECT_EQ(text("select title_2 from print_setting"), "");
    // Nothing is typed again: the row must still count as changed after the failed save, or this
    // click would store nothing.
    user::click(*w.cb_save);
    EXPECT_FALSE(wOpen.isValid());
    EXPECT_EQ(text("select title_2 || '|' || \"小票打印机\" from print_setting"), "本店'地址|/dev/usb/lp0");
}

}  // namespace
}  // namespace cardtest
