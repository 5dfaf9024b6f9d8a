// The desk calendar opened as the menu opens it: the month layout for any year, the date functions, choosing
// a day, navigation by month and year, and notes written to and read back from "calendar.INI".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../common/program_dir.h"
#include "corefun/globals.h"
#include "runtime/core/core.h"
#include "runtime/sys/dates.h"
#include "runtime/sys/format.h"
#include "runtime/sys/ini.h"
#include "staffkit/w_calendar_1.h"
#include "../common/days_of_a_step.h"

namespace {

namespace fs = std::filesystem;
using staffkit::w_calendar_1;

// Drives the desk calendar window without a screen, in a program directory entered for each test
// and left afterwards. Tests open the window, act on it through the helpers, which raise the
// events of the grid, the editor and the save button, and then compare control texts, cell
// properties and the contents of calendar.INI. The application and the headless driver are shared
// by the helpers and the test bodies. An answer to a message box has to be queued on the driver
// before the action that brings the box up.
class CalendarTest : public ::testing::Test {
protected:
    // The members below are built before this body runs and destroyed after the destructor's body,
    // so the application and driver exist both when the directory is entered and when it is left.
    CalendarTest() { dir = programdir::enter("md_calendar_", &previous); }
    ~CalendarTest() override { programdir::leave(dir, previous); }

    // The local handle ends on return, so the reference is good only while the window stays open;
    // after rt::close a test must call this again and use the new reference.
    w_calendar_1& open() {
        auto w = rt::open<w_calendar_1>("w_calendar_1");
        EXPECT_TRUE(w.isValid());
        return *w;
    }
    std::string cell(w_calendar_1& w, int n) { return w.dw_calendar->Describe("t_" + std::to_string(n) + ".Text"); }
    // The 42 cells as the grid shows them: the day numbers, "" for empty cells, "*" after a marked day.
    std::vector<std::string> cells(w_calendar_1& w) {
        std::vector<std::string> out;
        for (int n = 1; n <= 42; ++n) {
            std::string t = cell(w, n);
            out.push_back(t.size() > 2 ? t.substr(0, 2) + "*" : t);
        }
        return out;
    }
    // Raises the grid's event directly and leaves the year and month lists alone, so a test that
    // goes on to click a day also sets both lists to the same month.
    void showMonth(w_calendar_1& w, const std::string& year, const std::string& month) {
        rt::triggerEvent(*w.dw_calendar, "ue_show_month", {rt::Value(year), rt::Value(month)});
    }
    // The cell is picked by the object name in the last argument; the other three values are the
    // same for every cell.
    void click(w_calendar_1& w, int n) {
        rt::app().deliver([&] {
            w.dw_calendar->triggerEvent("clicked", {rt::Value(10L), rt::Value(10L), rt::Value(1L),
                                                    rt::Value("t_" + std::to_string(n))});
        });
    }
    void type(w_calendar_1& w, const std::string& text) { rt::user::type(*w.mle_record, text); }
    void press(staffkit::uo_xp_button& b) {
        // A release counts as a click only over the button's middle piece, so x lies 5 units
        // inside p_bkd rather than on the left cap.
        const int x = b.p_bkd->x() + 5, y = 5;
        rt::app().deliver([&] {
            b.triggerEvent("ue_mousemove", {rt::Value(0L), rt::Value(long(x)), rt::Value(long(y))});
            b.triggerEvent("ue_lbuttondown", {rt::Value(1L), rt::Value(long(x)), rt::Value(long(y))});
            b.triggerEvent("ue_lbuttonup", {rt::Value(0L), rt::Value(long(x)), rt::Value(long(y))});
        });
    }

    rt::Application application;
    // Built from application, so it must be declared after it.
    rt::HeadlessDriver driver{application};
    fs::path dir, previous;
};

TEST_F(CalendarTest, MonthsOfAnyYearStartOnTheirWeekdayWithTheirDays) {
    w_calendar_1& w = open();
    struct Case {
        const char* year;
        const char* month;
        int firstCell;  // the cell of day 1 (weekday + 1)
        int days;
    } cases[] = {
        {"1900", "二月", 5, 28},   // 1900-02-01 was a Thursday; 1900 is no leap year
        {"2000", "二月", 3, 29},   // Tuesday; 2000 is one
        {"2024", "二月", 5, 29},   // Thursday
        {"2100", "二月", 2, 28},   // Monday; 2100 is none
        {"2008", "三月", 7, 31},   // Saturday: the sixth row is needed
        {"2009", "二月", 1, 28},   // Sunday: four full rows
        {"1900", "一月", 2, 31},
        {"2100", "十二月", 4, 31},
    };
    for (const Case& c : cases) {
        showMonth(w, c.year, c.month);
        for (int n = 1; n <= 42; ++n) {
            // For 2008/03 day 1 sits in cell 7: cell 6 gives 0 and stays empty, cell 37 gives 31,
            // and cell 38 gives 32 and is empty again.
            const int day = n - c.firstCell + 1;
            const std::string expected = day >= 1 && day <= c.days ? rt::formatLong(day, "00") : "";
            ASSERT_EQ(cell(w, n), expected) << c.year << c.month << " cell " << n;
        }
        EXPECT_EQ(w.dw_calendar->Describe("t_date.Text"), std::string(c.year) + "年" + w.wf_month_number(c.month) + "月");
        // The month number has two digits, as in "02"; going through a long drops the zero, so
        // st_month shows "2".
        EXPECT_EQ(w.st_month->text(), std::to_string(rt::Value(w.wf_month_number(c.month)).toLong()));
    }
}

TEST_F(CalendarTest, DateFunctions) {
    w_calendar_1& w = open();
    EXPECT_EQ(w.wf_days_in_month("2008", "02"), 29);
    EXPECT_EQ(w.wf_days_in_month("2099", "02"), 28);
    EXPECT_EQ(w.wf_days_in_month("2009", "11"), 30);
    EXPECT_EQ(w.wf_days_in_month("2009", "12"), 31);
    // Weekdays count from 0 for Sunday to 6 for Saturday.
    EXPECT_EQ(w.wf_day_of_week({1980, 1, 6}), 0);
    EXPECT_EQ(w.wf_day_of_week({1980, 1, 1}), 2);
    EXPECT_EQ(w.wf_day_of_week({2000, 1, 1}), 6);
    EXPECT_EQ(w.wf_day_of_week({2070, 1, 1}), 3);
    EXPECT_EQ(w.wf_day_of_week({2099, 12, 31}), 4);
    EXPECT_EQ(w.wf_week_name({2008, 3, 15}), "星期六");
    // Cells are numbered by rows of seven, so 1 and 36 are Sundays, 7 and 42 Saturdays.
    for (int n : {1, 7, 36, 42}) EXPECT_EQ(w.wf_is_weekend(n), 1) << n;
    // Cell 2 is a Monday; 0 and 43 lie outside the grid and get the same -1.
    for (int n : {2, 0, 43}) EXPECT_EQ(w.wf_is_weekend(n), -1) << n;
    EXPECT_EQ(w.wf_month_number("十一月"), "11");
    driver.answer(1);
    // The leading blank is not trimmed, so the name matches no month and a message appears.
    EXPECT_EQ(w.wf_month_number(" 一月"), "Error");
    EXPECT_EQ(driver.messages().back().text, "不能识别的月份!");
}

TEST_F(CalendarTest, OpeningChoosesTodayWithTheDefaultSkinAndNothingUnsaved) {
    // A different name beforehand shows that opening the window itself sets the default skin.
    corefun::globals().gs_skin = "other";
    w_calendar_1* opened = nullptr;
    const auto days = testdays::daysOf([&] { opened = &open(); });
    w_calendar_1& w = *opened;
    const auto shown = [](const rt::Date& d) { return "日期：" + rt::formatDate(d, "yyyy/mm/dd"); };
    // The expected day is matched among the days of the opening step, so a run across midnight
    // does not fail.
    const rt::Date today = days.dayOf(shown, w.sle_date->text());
    EXPECT_EQ(w.sle_date->text(), shown(today));
    EXPECT_EQ(w.wf_get_date("DAY"), rt::formatLong(today.day, "00"));
    EXPECT_EQ(w.wf_get_date(""), rt::formatDate(today, "yyyy/mm/dd"));
    EXPECT_EQ(w.dw_calendar->Describe(w.idwo_selected + ".Border"), "5");
    EXPECT_FALSE(w.uo_1->enabled());
    EXPECT_EQ(corefun::globals().gs_skin, "defaultskin");
    EXPECT_EQ(rt::profileString("content.ini", "General", "skin", ""), "defaultskin");
    // The clock runs once a second.
    application.advanceTime(1.0);
    // The text depends on the clock, so only its length is checked.
    EXPECT_EQ(w.dw_calendar->Describe("t_time.Text").size(), 8u);
}

TEST_F(CalendarTest, ANoteIsSavedMarkedAndReadBackExactlyAfterAReopen) {
    w_calendar_1& w = open();
    showMonth(w, "2008", "三月");
    w.ddlb_year->setText("2008");
    w.ddlb_month->selectItem(3);
    click(w, 21);  // 2008/03/15
    EXPECT_EQ(w.sle_date->text(), "日期：2008/03/15");
    // Outer blanks, brackets, an equals sign, a line break and quotes all have a meaning in an ini
    // file or are easily lost there, so the note must come back unchanged.
    const std::string note = "  订 [包间] =3桌\r\n\"张\"总 ";
    type(w, note);
    EXPECT_TRUE(w.uo_1->enabled());
    press(*w.uo_1);
    EXPECT_FALSE(w.uo_1->enabled());
    EXPECT_EQ(cell(w, 21), "15\r\n        ●");
    EXPECT_EQ(rt::profileString("calendar.INI", "RECORD", "2008/03/15", "", rt::TextCoding::Cp936), note);
    rt::close(w);

    w_calendar_1& again = open();
    // The first window is closed, so this text can only come from the file.
    EXPECT_EQ(again.wf_get_note("2008/03/15"), note);
    showMonth(again, "2008", "三月");
    EXPECT_EQ(cell(again, 21), "15\r\n        ●");
    // A note of blanks only is stored empty and loses its mark.
    again.ddlb_year->setText("2008");
    again.ddlb_month->selectItem(3);
    click(again, 21);
    EXPECT_EQ(again.mle_record->text(), note);
    type(again, "   ");
    press(*again.uo_1);
    EXPECT_EQ(cell(again, 21), "15");
    // The default "x" would come back for a missing key; the empty result shows the key is still
    // there with an empty value.
    EXPECT_EQ(rt::profileString("calendar.INI", "RECORD", "2008/03/15", "x", rt::TextCoding::Cp936), "");
}

TEST_F(CalendarTest, UnsavedNotesAreAskedAboutBeforeTheyAreReplaced) {
    w_calendar_1& w = open();
    showMonth(w, "2008", "三月");
    w.ddlb_year->setText("2008");
    w.ddlb_month->selectItem(3);
    click(w, 21);
    type(w, "甲");
    // With No the click still goes through: cell 22 becomes the chosen day, and the default "none"
    // below shows that nothing was written for the 15th.
    driver.answer(2);  // No: the edit is dropped
    click(w, 22);
    EXPECT_EQ(driver.messages().back().text, "修改内容未保存!需要保存吗?");
    EXPECT_EQ(w.sle_date->text(), "日期：2008/03/16");
    EXPECT_EQ(rt::profileString("calendar.INI", "RECORD", "2008/03/15", "none", rt::TextCoding::Cp936), "none");
    type(w, "乙");
    driver.answer(1);  // Yes: saved before the month changes
    w.nextMonth();
    // The note is stored under the 16th, the day it was typed for, although the month has moved
    // on.
    EXPECT_EQ(rt::profileString("calendar.INI", "RECORD", "2008/03/16", "", rt::TextCoding::Cp936), "乙");
    EXPECT_EQ(w.ddlb_month->text(), "四月");

    // A cell without a day: no date, the editor emptied and disabled; saving writes nothing.
    click(w, 1);
    EXPECT_EQ(w.sle_date->text(), "没选中日期!");
    EXPECT_FALSE(w.mle_record->enabled());
}

TEST_F(CalendarTest, ArrowsRollOverTheYearAndStopAtTheBounds) {
    w_calendar_1& w = open();
    // Item 1 of the list is 2000, so a year's item is the year less 1999: 2049 is item 50.
    w.ddlb_year->selectItem(2049 - 1999);
    w.ddlb_month->selectItem(12);
    w.nextMonth();
    EXPECT_EQ(w.ddlb_year->text(), "2050");
    EXPECT_EQ(w.ddlb_month->text(), "一月");
    EXPECT_EQ(w.dw_calendar->Describe("t_date.Text"), "2050年01月");
    w.ddlb_month->selectItem(12);
    driver.answer(1);
    // Stepping forward stops after December 2050, although the list itself runs on to 2099.
    w.nextMonth();
    EXPECT_EQ(driver.messages().back().text, "已经到达年份上限!");
    EXPECT_EQ(w.ddlb_year->text(), "2050");
    w.ddlb_year->selectItem(1);  // 2000
    w.ddlb_month->selectItem(1);
    driver.answer(1);
    w.priorMonth();
    EXPECT_EQ(driver.messages().back().text, "已经到达年份下限!");
    w.ddlb_year->selectItem(2010 - 1999);
    // The refused step left the month at January, so going back from 2010 lands in December 2009.
    w.priorMonth();
    EXPECT_EQ(w.ddlb_year->text(), "2009");
    EXPECT_EQ(w.ddlb_month->text(), "十二月");
    EXPECT_EQ(w.dw_calendar->Describe("t_date.Text"), "2009年12月");
    // Another year keeps the month.
    rt::user::select(*w.ddlb_year, 2024 - 1999);
    EXPECT_EQ(w.dw_calendar->Describe("t_date.Text"), "2024年12月");
    // The last year of the list stops too.
    w.ddlb_year->selectItem(100);
    w.ddlb_month->selectItem(12);
    driver.answer(1);
    w.nextMonth();
    EXPECT_EQ(w.ddlb_year->text(), "2099");
}

TEST_F(CalendarTest, HoverColoursComeAndGo) {
    w_calendar_1& w = open();
    showMonth(w, "2008", "三月");
    w.ddlb_month->selectItem(3);
    w.ddlb_year->setText("2008");
    click(w, 21);
    // The cell's name stands before the tab.
    w.ue_mousemove("t_10\t1");
    EXPECT_EQ(w.dw_calendar->Describe("t_10.Background.Color"), "12381951");
    w.ue_mousemove("t_11\t1");
    // Moving on to the next cell gives the one before its own colour back.
    EXPECT_EQ(w.dw_calendar->Describe("t_10.Background.Color"), "15793151");
    w.ue_mousemove("t_21\t1");  // the chosen cell never takes the hover colour
    EXPECT_EQ(w.dw_calendar->Describe("t_11.Background.Color"), "15793151");
    EXPECT_EQ(w.dw_calendar->Describe("t_21.Background.Color"), "2685455");
    click(w, 36);
    // Cell 36 is Sunday the 30th; its value is neither the chosen cell's 2685455 nor the 15793151
    // that cells 10 and 11 return to.
    EXPECT_EQ(w.is_selected_color, "15780518");
    EXPECT_EQ(w.dw_calendar->Describe("t_21.Border"), "0");
}

TEST_F(CalendarTest, TheMenuItemOpensTheCalendar) {
    // Opened by name alone, without the C++ type, so the cast below proves which class the name is
    // registered to.
    auto w = rt::open("w_calendar_1");
    ASSERT_TRUE(w.isValid());
    EXPECT_TRUE(dynamic_cast<w_calendar_1*>(w.get()));
}

}  // namespace
