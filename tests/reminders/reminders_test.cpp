// The reminders: the lists they open with, against the settings and the server's date, and the birthday
// window over month ends, the year's end and leap years.
#include <algorithm>
#include <tuple>
#include <gtest/gtest.h>

#include "printing/registration.h"
#include "printing/w_printtool.h"
#include "reminders/registration.h"
#include "reminders/w_member_birthday_tixing.h"
#include "reminders/w_member_card_daoqi_tixing.h"
#include "reminders/w_member_card_money_buzhu_tixing.h"
#include "runtime/core/core.h"
#include "runtime/core/user.h"
#include "runtime/dw/present_print.h"
#include "runtime/sys/files.h"
#include "widgets/print_services.h"
#include "tests/corefun/cf_fixture.h"

namespace {

rt::Date d(int y, int m, int day) { return rt::Date{y, m, day}; }

TEST(BirthdayWindow, MonthEndsYearEndAndLeapYears) {
    struct Case {
        rt::Date today;
        long days;
        rt::Date birthday;
        bool reminded;
    };
    const Case cases[] = {
        {d(2023, 2, 28), 0, d(1992, 2, 29), true},   // no 29 February this year: kept on the 28th
        {d(2024, 2, 28), 0, d(1992, 2, 29), false},  // a leap year has its own day
        {d(2024, 2, 29), 0, d(1992, 2, 29), true},
        {d(2023, 3, 1), 0, d(1992, 2, 29), false},
        {d(2023, 2, 27), 1, d(1992, 2, 29), true},
        {d(2023, 2, 27), 1, d(1990, 3, 1), false},
        {d(2024, 2, 28), 1, d(1990, 3, 1), false},  // 29 February is a day of the window
        {d(2023, 4, 30), 1, d(1980, 5, 1), true},   // over a month end
        {d(2023, 4, 30), 0, d(1980, 5, 1), false},
        {d(2023, 4, 29), 0, d(1980, 4, 29), true},  // today
        {d(2023, 4, 29), 3, d(1980, 4, 28), false},  // yesterday
        {d(2023, 4, 29), 3, d(1980, 5, 2), true},   // the last day of the window
        {d(2023, 4, 29), 3, d(1980, 5, 3), false},
        {d(2023, 12, 30), 5, d(1970, 1, 4), true},  // over the year's end
        {d(2023, 12, 30), 5, d(1970, 1, 5), false},
        {d(2023, 12, 30), 5, d(1970, 12, 29), false},
        {d(2023, 12, 31), 0, d(1970, 12, 31), true},
        {d(2023, 6, 1), 400, d(1970, 5, 31), true},  // more than a year: everyone
        {d(2023, 6, 1), 365, d(1970, 5, 31), true},  // a day short of a leap year's 366
        {d(2023, 6, 1), 364, d(1970, 5, 31), false},
        // the calendar as it is, not as the leap year 2000 counts it
        {d(2027, 2, 28), 1, d(1990, 3, 1), true},
        {d(2027, 2, 28), 0, d(1990, 3, 1), false},
        {d(2027, 12, 31), 60, d(1990, 3, 1), false},  // 1 March 2028 is 61 days away (a leap February)
        {d(2027, 12, 31), 61, d(1990, 3, 1), true},
        {d(2026, 12, 31), 59, d(1990, 3, 1), false},  // 1 March 2027 is 60 days away
        {d(2026, 12, 31), 60, d(1990, 3, 1), true},
        {d(2027, 12, 31), 60, d(1992, 2, 29), true},  // 29 February 2028 is 60 days away
        {d(2027, 12, 31), 59, d(1992, 2, 29), false},

        {d(2023, 6, 1), -1, d(1970, 6, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reminders::birthdayInWindow(c.birthday, c.today, c.days), c.reminded)
            << c.today.toString() << " +" << c.days << " " << c.birthday.toString();
}

class RemindersTest : public cftest::ProgramTest {
protected:
    RemindersTest() { reminders::registerClasses(); }
    void card(const char* no, const char* expiry, const char* birthday, long long balanceUnits = 0) {
        auto lit = [](const char* v) { return v ? "'" + std::string(v) + "'" : std::string("null"); };
        exec("insert into member_card (会员卡号, 会员姓名, 到期日期, 会员生日, 卡余额) values (" + lit(no) + ", '会员" + no +
             "', " + lit(expiry) + ", " + lit(birthday) + ", " + std::to_string(balanceUnits) + ")");
    }
    std::vector<std::string> cards(rt::dw::DataWindow& dw) {
        std::vector<std::string> out;
        for (long r = 1; r <= dw.RowCount(); ++r) out.push_back(dw.GetItemString(r, "hykh"));
        return out;
    }
    template <class W>
    W& open(const char* cls) {
        auto w = rt::open<W>(cls);
        EXPECT_TRUE(w);
        return *w;
    }
};

TEST_F(RemindersTest, CardExpiryFromTodayOnTheServerForTheConfiguredDays) {
    setServerTime("2024-02-29 18:30:00");
    exec("update reminder_setting set switch_2 = 't', threshold_2 = 15000");  // 1.5 days: one whole day
    card("C01", "2024-02-28", nullptr);  // yesterday
    card("C02", "2024-02-29", nullptr);  // today
    card("C03", "2024-03-01", nullptr);  // tomorrow
    card("C04", "2024-03-02", nullptr);
    card("C05", nullptr, nullptr);
    auto& w = open<reminders::w_member_card_daoqi_tixing>("w_member_card_daoqi_tixing");
    EXPECT_EQ(w.st_3->text(), "以下会员卡将在1天内到期：");
    EXPECT_EQ(cards(*w.dw_1), (std::vector<std::string>{"C02", "C03"}));
    EXPECT_EQ(w.printTitle(), "以下会员卡到期提醒");
    rt::close(w);

    // Switched off: an empty list under the design heading; a null switch counts as on.
    exec("update reminder_setting set switch_2 = 'f'");
    auto& off = open<reminders::w_member_card_daoqi_tixing>("w_member_card_daoqi_tixing");
    EXPECT_EQ(off.dw_1->RowCount(), 0);
    EXPECT_EQ(off.st_3->text(), "会员卡到期提醒");
    rt::close(off);
    exec("update reminder_setting set switch_2 = null, threshold_2 = 20000");
    auto& on = open<reminders::w_member_card_daoqi_tixing>("w_member_card_daoqi_tixing");
    EXPECT_EQ(cards(*on.dw_1), (std::vector<std::string>{"C02", "C03", "C04"}));
}

TEST_F(RemindersTest, BirthdaysMarkedOverTheYearsEndAndFebruary) {
    exec("update reminder_setting set switch_1 = 't', threshold_1 = 0");
    card("B01", nullptr, "1992-02-29");
    card("B02", nullptr, "1985-02-28");
    card("B03", nullptr, "1990-03-01");
    card("B04", nullptr, nullptr);
    setServerTime("2023-02-28 09:00:00");
    auto& w = open<reminders::w_member_birthday_tixing>("w_member_birthday_tixing");
    EXPECT_EQ(w.st_3->text(), "以下会员将在0天内生日：");
    EXPECT_EQ(cards(*w.dw_1), (std::vector<std::string>{"B01", "B02"}));
    rt::close(w);

    exec("update reminder_setting set threshold_1 = 30000");
    card("B05", nullptr, "1970-01-02");
    card("B06", nullptr, "1970-12-29");
    setServerTime("2023-12-30 09:00:00");
    auto& ye = open<reminders::w_member_birthday_tixing>("w_member_birthday_tixing");
    EXPECT_EQ(cards(*ye.dw_1), (std::vector<std::string>{"B05"}));
}

TEST_F(RemindersTest, LowBalanceListsTheCardsBelowTheThreshold) {
    exec("update reminder_setting set switch_3 = 't', threshold_3 = 500000");  // 50 yuan
    card("L01", nullptr, nullptr, 499900);
    card("L02", nullptr, nullptr, 500000);
    card("L03", nullptr, nullptr, 10000);
    auto w = rt::open("w_member_card_money_buzhu_tixing").cast<reminders::w_member_card_money_buzhu_tixing>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_3->text(), "以下卡不足50元");
    EXPECT_TRUE(w->dw_1->hasDefinition()) << w->dw_1->lastDbText() << w->dw_1->lastMessage();
    EXPECT_EQ(cards(*w->dw_1), (std::vector<std::string>{"L01", "L03"}));
    rt::Value n;
    ASSERT_EQ(tx->selectInto("select count(*) from member_card where 卡余额 < 500000", {&n}), 0);
    EXPECT_EQ(w->dw_1->RowCount(), n.toLong());
}

// A threshold with cents is the amount compared and named (it was cut to 50: L02 at 50.00 was left out).
TEST_F(RemindersTest, LowBalanceComparesWithTheThresholdToTheCent) {
    exec("update reminder_setting set switch_3 = 't', threshold_3 = 505000");
    card("L01", nullptr, nullptr, 499900);
    card("L02", nullptr, nullptr, 500000);
    card("L04", nullptr, nullptr, 505000);
    rt::Value n;
    auto cents = rt::open("w_member_card_money_buzhu_tixing").cast<reminders::w_member_card_money_buzhu_tixing>();
    ASSERT_TRUE(cents);
    EXPECT_EQ(cents->st_3->text(), "以下卡不足50.50元");
    ASSERT_EQ(tx->selectInto("select count(*) from member_card where 卡余额 < 505000", {&n}), 0);
    EXPECT_EQ(cents->dw_1->RowCount(), n.toLong());
    const std::vector<std::string> listed = cards(*cents->dw_1);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "L02"), listed.end());
}

// The low-stock reminder compares with the quantity set as it is stored (it took 10.50 as 10: goods at 10.20 were
// not listed) and names a whole quantity whole.
TEST_F(RemindersTest, LowStockComparesWithTheThresholdAsSet) {
    exec("insert into goods (\"商品编号\", \"商品名称\", \"商品数量\") values ('S1', '甲', 102000), ('S2', '乙', 105000)");
    for (const auto& [units, text, ours] : std::vector<std::tuple<long long, std::string, std::string>>{
             {105000, "以下商品库存不足10.50个", "S1"}, {100000, "以下商品库存不足10个", ""}, {110000, "以下商品库存不足11个", "S1S2"}}) {
        SCOPED_TRACE(text);
        exec("update reminder_setting set switch_5 = 't', threshold_5 = " + std::to_string(units));
        auto w = rt::open("w_goodsr_basic_kucun_buzhu_tixing").cast<reminders::w_reminder_list>();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->st_3->text(), text);
        rt::Value n;
        ASSERT_EQ(tx->selectInto("select count(*) from goods where 商品数量 < " + std::to_string(units), {&n}), 0);
        EXPECT_EQ(w->dw_1->RowCount(), n.toLong());  // the demo's own goods below it too
        std::string listed;
        for (long r = 1; r <= w->dw_1->RowCount(); ++r)
            if (const std::string code = w->dw_1->GetItemString(r, "spbh"); code == "S1" || code == "S2") listed += code;
        EXPECT_EQ(listed, ours);
        rt::close(*w);
    }
}

// The export asks for a file in its own words, asks before it replaces one (a no leaves it), writes the list
// with its headings and says so.
TEST_F(RemindersTest, ExportWritesTheListAndAsksBeforeReplacingAFile) {
    exec("update reminder_setting set switch_3 = 't', threshold_3 = 500000");
    card("L01", nullptr, nullptr, 10000);
    auto w = rt::open("w_member_card_money_buzhu_tixing").cast<reminders::w_reminder_list>();
    ASSERT_TRUE(w);
    const std::string path = (dir_ / "low.xls").string();
    driver.answerFileSave(path);
    driver.answer("ok");
    rt::user::click(*w->cb_导入excel);
    ASSERT_FALSE(driver.dialogs().empty());
    EXPECT_EQ(driver.dialogs().back().title, "请输入保存的文件名");
    EXPECT_EQ(driver.lastMessage()->title, "成功");
    EXPECT_EQ(driver.lastMessage()->text, "存储文件成功!");
    ASSERT_TRUE(std::filesystem::exists(path));
    const auto written = std::filesystem::file_size(path);
    EXPECT_GT(written, 0u);
    { std::ofstream(path, std::ios::trunc) << "kept"; }
    driver.answerFileSave(path);
    driver.answer("no");
    rt::user::click(*w->cb_导入excel);
    EXPECT_EQ(driver.lastMessage()->title, "保存");
    EXPECT_EQ(driver.lastMessage()->text, "文件" + path + "已经存在，是否要覆盖?");
    EXPECT_EQ(std::filesystem::file_size(path), 4u);
    driver.answerFileSave(path);
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w->cb_导入excel);
    EXPECT_EQ(driver.lastMessage()->text, "存储文件成功!");
    EXPECT_EQ(std::filesystem::file_size(path), written);
    rt::close(*w);
}

// Each reminder prints its list through the report layout tool under its own title, with the date and page
// numbers; a list left empty (the reminder switched off) opens the tool all the same.
TEST_F(RemindersTest, EachReminderPrintsThroughTheLayoutToolUnderItsTitle) {
    printing::registerPrintToolClasses();
    setServerTime("2024-02-29 18:30:00");
    card("P01", "2024-03-01", "1990-03-01", 10000);
    exec("insert into goods (商品编号, 商品名称, 商品数量) values ('G01', '茶', 10000)");
    struct Case {
        const char* cls;
        const char* title;
    };
    const Case cases[] = {
        {"w_member_card_money_buzhu_tixing", "以下会员卡余额不足"},
        {"w_goodsr_basic_kucun_buzhu_tixing", "以下商品库存不足提醒"},
        {"w_member_card_daoqi_tixing", "以下会员卡到期提醒"},
        {"w_member_birthday_tixing", "以下会员将过生日"},
    };
    for (const char* sw : {"t", "f"}) {
        exec(std::string("update reminder_setting set switch_1 = '") + sw + "', switch_2 = '" + sw + "', switch_3 = '" + sw +
             "', switch_5 = '" + sw + "', threshold_1 = 50000, threshold_2 = 50000, threshold_3 = 500000, threshold_5 = 50000");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.cls) + " " + sw);
            auto w = rt::open(c.cls).cast<reminders::w_reminder_list>();
            ASSERT_TRUE(w);
            EXPECT_EQ(w->dw_1->RowCount() > 0, std::string(sw) == "t");
            rt::user::click(*w->cb_保存);
            auto* tool = dynamic_cast<printing::w_printtool*>(rt::app().findWindow("w_printtool"));
            ASSERT_NE(tool, nullptr);
            EXPECT_EQ(tool->is_title, c.title);
            EXPECT_EQ(tool->is_footer, "todaypage");
            EXPECT_EQ(tool->dw_2->RowCount(), w->dw_1->RowCount());
            rt::close(*tool);
            rt::close(*w);
        }
    }
}

// A file the user names for the list's export, the layout tool's save or a print to file is never one of the
// database's own files (the database, its -wal, -shm, -journal): refused with a message before anything is
// opened, and the database reads as before.
TEST_F(RemindersTest, ExportSaveAndPrintToFileRefuseTheDatabasesOwnFiles) {
    printing::registerPrintToolClasses();
    exec("update reminder_setting set switch_3 = 't', threshold_3 = 500000");
    card("L01", nullptr, nullptr, 10000);
    const std::string db = (dir_ / "mealdesk.db").string();
    auto w = rt::open("w_member_card_money_buzhu_tixing").cast<reminders::w_reminder_list>();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->RowCount(), 1);
    rt::user::click(*w->cb_保存);
    auto* tool = dynamic_cast<printing::w_printtool*>(rt::app().findWindow("w_printtool"));
    ASSERT_NE(tool, nullptr);
    widgets::setPrintDeviceProvider([] { return std::make_unique<rt::dw::RecordingPrintDevice>(); });
    for (const std::string& path : {db, db + "-wal", db + "-shm", db + "-journal"}) {
        SCOPED_TRACE(path);
        driver.answerFileSave(path);
        driver.answer("ok");
        rt::user::click(*w->cb_导入excel);  // the list's export to a workbook
        EXPECT_EQ(driver.lastMessage()->text, rt::databaseFileRefusal(path));
        driver.answerFileSave(path);
        driver.answer("ok");
        rt::user::click(*tool->cb_5);  // the layout tool's save
        EXPECT_EQ(driver.lastMessage()->text, rt::databaseFileRefusal(path));
        for (const auto type : {rt::dw::SaveAsType::Excel, rt::dw::SaveAsType::Text, rt::dw::SaveAsType::HTMLTable}) {
            driver.answer("ok");
            EXPECT_EQ(w->dw_1->SaveAs(path, type, true), -1);
        }
        w->dw_1->ObjectProperty("datawindow.print.filename") = rt::Value(path);  // print to that file
        std::string error;
        EXPECT_EQ(widgets::printGrid(*w->dw_1, &error), -1);
        EXPECT_EQ(error, rt::databaseFileRefusal(path));
    }
    widgets::setPrintDeviceProvider({});
    rt::Value n;
    ASSERT_EQ(tx->selectInto("select count(*) from member_card where 会员卡号 = 'L01'", {&n}), 0) << tx->SQLErrText;
    EXPECT_EQ(n.toLong(), 1);
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    rt::close(*tool);
    rt::close(*w);
}

}  // namespace
