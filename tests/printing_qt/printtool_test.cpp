// The report layout tool on the booking list: opened from the list's print button, columns chosen, row
// numbers added, the ruled table built with its title, date and footer, and printed to a PDF that is read
// back as text.
#include "../tableservice/bk_fixture.h"

#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <initializer_list>

#include "corefun/window_utils.h"
#include "printing/printer_system.h"
#include "printing/registration.h"
#include "toolbar/registration.h"
#include "printing/w_dw_prnpreview.h"
#include "printing/w_printer.h"
#include "printing/uo_splitbar.h"
#include "printing/w_printtool.h"
#include "runtime/dw/controls.h"
#include "runtime/sys/registry.h"
#include "runtime/qt/qt_print_device.h"
#include "tableservice/reservations_registration.h"
#include "tableservice/w_customer_due_manage.h"
#include "widgets/print_services.h"
#include "tests/common/command_output.h"
#include "tests/common/days_of_a_step.h"

namespace {

// A date as the print tool prints it under a report's title.
std::string printToolDate(const rt::Date& d) {
    // In UTF-8 a four-digit year gives 17 bytes and the closing zero, well inside 32. Month and
    // day are padded to two digits, so 5 January 2027 becomes "2027年01月05日", and a text search
    // needs this exact padding to match.
    char b[32];
    std::snprintf(b, sizeof b, "%04d年%02d月%02d日", d.year, d.month, d.day);
    return b;
}

namespace user = rt::user;

// Counts matches that do not overlap, since each search resumes behind the last hit: "aa" is found
// twice in "aaaa". The word must not be empty, because the search would then stay at one position
// and never end.
size_t occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

// Gives every test here a booking list of 30 known rows, the registered window classes and a print
// device that really writes PDFs. Tests build on these exact rows, so changing the seed data
// changes their expected counts and names.
class PrintToolTest : public bktest::DeskTest {
protected:
    // The Qt application object comes first, before the desk and the classes that may print. The
    // rows go in last because exec needs the database that the base SetUp prepares.
    void SetUp() override {
        // Printing to a PDF needs Qt's application object (one per process: other tests here make their own).
        static int argc = 1;
        // QGuiApplication takes argc by reference and needs argc and argv for its whole life, so
        // they are static and outlast this call. The name is a writable array because argv holds
        // char*, not const char*.
        static char name[] = "test_printing_qt";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process. If another test's object is still there,
        // qapp stays empty, and the reset in TearDown then leaves that foreign object alone.
        if (!QCoreApplication::instance()) qapp = std::make_unique<QGuiApplication>(argc, argv);
        DeskTest::SetUp();
        tableservice::registerReservationClasses();
        toolbar::registerClasses();
        printing::registerPrintToolClasses();
        // The provider is a factory: each request gets its own new Qt device. It stays set for the
        // whole process until TearDown clears it.
        widgets::setPrintDeviceProvider([] { return std::make_unique<rt::qt::QtPrintDevice>(); });
        // Guests are 宾客1 to 宾客30 at tables T101 to T130. All share one phone number, so a single
        // search for that number can later show that the phone column was left out of a printout.
        for (int i = 1; i <= 30; ++i)
            exec("insert into reservation (bkxm, \"联系方式\", \"预定规格\", spbh, \"开始时间\", \"结束时间\", \"标志\") "
                 "values (?, '13900000000', '大厅', ?, '2027-01-05 18:00:00', '2027-01-05 20:00:00', '0')",
                 {rt::Value("宾客" + std::to_string(i)), rt::Value("T" + std::to_string(100 + i))});
    }
    // Undoes SetUp backwards: the provider goes first so that nothing asks for a Qt device any
    // more, and the application object goes last, after the desk's windows.
    void TearDown() override {
        widgets::setPrintDeviceProvider(nullptr);
        DeskTest::TearDown();
        qapp.reset();
    }
    std::unique_ptr<QGuiApplication> qapp;
    // Looks the window up afresh on each call and returns null when it is not open, which the
    // tests use to check that cancel closed it. The pointer is borrowed and must not be used after
    // the window closes.
    printing::w_printtool* tool() {
        return dynamic_cast<printing::w_printtool*>(application.findWindow("w_printtool"));
    }
    // Finds the chooser row of a report column by its data name, not by its heading. Rows count
    // from 1, so 0 can mean "not found"; tests check for it before they use the row as a click
    // target.
    long chooserRow(printing::w_printtool& t, const std::string& column) {
        for (long r = 1; r <= t.dw_1->RowCount(); ++r)
            if (t.dw_1->GetItemString(r, "cdataname") == column) return r;
        return 0;
    }
};

TEST_F(PrintToolTest, TheBookingListsPrintButtonOpensTheToolOnACopyOfItsRows) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->dw_1->RowCount(), 30);
    // This is the path a user takes: the list's own button sets up the tool's parameters, so the
    // footer and alignment checked below are the list's choices and not the test's.
    user::click(*list->cb_8);
    printing::w_printtool* t = tool();
    ASSERT_NE(t, nullptr) << "the print button opens the layout tool";
    EXPECT_EQ(t->dw_2->RowCount(), 30);
    EXPECT_EQ(t->is_footer, "today");
    EXPECT_EQ(t->ii_footer_align.toLong(), 3);
    ASSERT_GT(t->dw_1->RowCount(), 2);
    // One chooser row per shown column, each marked and named by its heading.
    const long row = chooserRow(*t, "spbh");
    ASSERT_GT(row, 0);
    EXPECT_EQ(t->dw_1->GetItemString(row, "bz"), "\xE2\x88\x9A");
    // Read before the first click, as the width becomes 0 once the column is unmarked. It serves
    // twice: to show that the caller's list is untouched and that marking again restores the same
    // value.
    const std::string width = t->dw_2->Describe("spbh.width");
    // Unmarking collapses the column in the copy only; marking brings its width back.
    t->dw_1->triggerEvent("clicked", {0, 0, static_cast<long long>(row), "bz"});
    EXPECT_EQ(t->dw_2->Describe("spbh.width"), "0");
    EXPECT_EQ(t->dw_2->Describe("spbh_t.visible"), "0");
    EXPECT_EQ(list->dw_1->Describe("spbh.width"), width) << "the caller's list keeps its layout";
    t->dw_1->triggerEvent("clicked", {0, 0, static_cast<long long>(row), "bz"});
    EXPECT_EQ(t->dw_2->Describe("spbh.width"), width);

    // Printing before the table is built asks for the preview first.
    driver.answer("ok");
    user::click(*t->cb_6);
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->title, "提示");
    EXPECT_EQ(lastMessage()->text, "请先打印预览");
    // The answer is given ahead of the click, because the message box is raised and answered while
    // the click is still being handled. Each click that raises a message gets its own answer.
    driver.answer("ok");
    user::click(*t->cb_7);
    EXPECT_EQ(lastMessage()->text, "请先打印预览");
    user::click(*t->cb_cancel);
    EXPECT_EQ(tool(), nullptr);
    rt::close(*list);
}

TEST_F(PrintToolTest, ChosenColumnsWithRowNumbersTitleAndDatePrintToPdf) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    ASSERT_TRUE(list);
    corefun::str_printtool p;
    p.report = list->dw_1;
    p.title = "预定一览表";
    p.subtitle = "Today";
    p.footer = "todaypage";
    p.title_underline = 7;  // anything but 1 is no underline
    p.footer_align = 9;     // out of range: right
    rt::openWithParm("w_printtool", rt::Parm::any(p));
    printing::w_printtool* t = tool();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ii_title_underline.toLong(), 0);
    EXPECT_EQ(t->ii_footer_align.toLong(), 1);

    // Keep the table number and guest name only.
    user::click(*t->cb_2);
    // cb_2 has just taken away every mark, so one click on each of these rows sets its mark again.
    // The same click on a marked row would remove it, so the order of the two steps matters.
    for (const char* keep : {"spbh", "bkxm"}) {
        const long r = chooserRow(*t, keep);
        ASSERT_GT(r, 0) << keep;
        t->dw_1->triggerEvent("clicked", {0, 0, static_cast<long long>(r), "bz"});
    }
    // The heading's text can still be read from the copy although the column is collapsed. It is
    // kept to check that it does not turn up in the PDF.
    const std::string phoneHeading = t->dw_2->Describe("联系方式_t.text");
    EXPECT_EQ(t->dw_2->Describe("联系方式.width"), "0");

    user::click(*t->cb_9);
    EXPECT_EQ(t->cb_9->text(), "撤消序号");
    EXPECT_EQ(t->dw_2->Describe("mako_getrow.expression"), "getrow()");
    EXPECT_EQ(t->dw_2->Describe("mako_getrow_t.text"), "序号");

    // The column was collapsed by cb_2 and marked again, so this equality shows that the original
    // width was remembered and not replaced by a default.
    EXPECT_EQ(t->dw_2->Describe("spbh.width"), list->dw_1->Describe("spbh.width"));
    // daysOf runs the click and keeps the days around it. The foot line holds the day of building
    // as text, so the later checks need to know which days are possible.
    const auto built = testdays::daysOf([&] { user::click(*t->cb_4); });
    ASSERT_TRUE(t->dw_3->visible());
    EXPECT_EQ(t->ii_summary_built, 1);
    EXPECT_EQ(t->dw_3->Describe("datawindow.processing"), "0");
    EXPECT_EQ(t->dw_3->RowCount(), 30) << "the table shows the list's rows";
    EXPECT_EQ(t->dw_3->Describe("gs_date.expression"), "today()");
    // Rebuilding gives the same table, lines are not piled up (the foot line carries the day it was built).
    const std::string once = t->dw_3->Describe("datawindow.syntax");
    const auto rebuilt = testdays::daysOf([&] { user::click(*t->cb_4); });
    // The two syntaxes can only be compared when both builds fell on one day. If the day after the
    // second build equals the day before the first, no midnight passed between them and the foot
    // lines must agree.
    if (rebuilt.after == built.before) EXPECT_EQ(t->dw_3->Describe("datawindow.syntax"), once);

    // With a file name set, the print button writes to that file instead of a printer. It is set
    // after the second build, directly on the table that will be printed.
    const std::string pdf = (dir / "bookings.pdf").string();
    t->dw_3->Modify("datawindow.print.filename='" + pdf + "'");
    const auto days = testdays::daysOf([&] { user::click(*t->cb_6); });
    // With -layout, pdftotext keeps the columns of a row side by side on one line, which the guest
    // name search below relies on. The final dash sends the text to standard output.
    const std::string text = testcmd::output("pdftotext -layout '" + pdf + "' -");
    ASSERT_FALSE(text.empty()) << "no PDF written";
    EXPECT_NE(text.find("预定一览表"), std::string::npos) << text;
    EXPECT_NE(text.find("序号"), std::string::npos);
    EXPECT_NE(text.find(t->dw_2->Describe("spbh_t.text")), std::string::npos);
    EXPECT_NE(text.find(t->dw_2->Describe("bkxm_t.text")), std::string::npos);
    EXPECT_EQ(text.find(phoneHeading), std::string::npos) << "an unchosen column is not printed";
    EXPECT_EQ(text.find("13900000000"), std::string::npos);
    // The space after the number ends the name. Without it "宾客1" would also match 宾客10 to 宾客19 and
    // be counted 11 times instead of once. A count of exactly one rules out both lost and repeated
    // rows.
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(occurrences(text, "宾客" + std::to_string(i) + " "), 1u) << i;
    // The date under the title is the day the print ran on, the foot line's the day the table was built
    // (either, should midnight fall meanwhile).
    const auto shownDay = [&](const rt::Date& d) { return text.find(printToolDate(d)) != std::string::npos; };
    EXPECT_NE(text.find(printToolDate(days.dayOf(shownDay, true))), std::string::npos) << "the date under the title";
    // The label is part of the search because the same date also stands under the title. Without
    // it the title's date could satisfy the check for the foot line.
    const auto footDay = [&](const rt::Date& d) {
        return text.find("制表日期：" + printToolDate(d)) != std::string::npos;
    };
    // The days of the second build are used, not those of the first, because the second click on
    // cb_4 made the table that was printed.
    EXPECT_NE(text.find("制表日期：" + printToolDate(rebuilt.dayOf(footDay, true))), std::string::npos);
    // The total is left out of the search, so the test does not depend on how many pages the table
    // needs.
    EXPECT_NE(text.find("第 1 页 共"), std::string::npos);
    user::click(*t->cb_cancel);
    rt::close(*list);
}

// A click in the chooser as the grid reports it: the row and the name of the clicked cell.
void clickMark(printing::w_printtool& t, long row, const char* cell) {
    // Row and cell name are the third and fourth arguments. The row is widened to long long to
    // match the argument type of the event, and row 0 stands for a click below the last row.
    t.dw_1->triggerEvent("clicked", {0, 0, static_cast<long long>(row), cell});
}

// The value of a marked cell. An unmarked cell holds two spaces, not an empty string, so tests
// compare with "  " for the other state.
const std::string kMark = "\xE2\x88\x9A";

TEST_F(PrintToolTest, ChooserListsTheRightmostColumnFirstAndRowNumbersShiftTheColumnsOnce) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    // The short way into the tool: only the report is handed over and the other options keep their
    // defaults. Tests that need a title, a footer or a chooser mode fill a str_printtool
    // themselves.
    corefun::gf_print(list->dw_1);
    printing::w_printtool* t = tool();
    ASSERT_NE(t, nullptr);
    // One-level chooser for a grid list: no heading marks, no mark choice shown.
    EXPECT_EQ(t->dw_1->Describe("bz1.x"), "!");
    EXPECT_FALSE(t->rb_1->visible());
    EXPECT_FALSE(t->gb_1->visible());
    EXPECT_EQ(t->dw_1->GetItemString(1, "cdataname"), "标志") << "the right-most column first";
    EXPECT_EQ(t->dw_1->GetItemString(t->dw_1->RowCount(), "cdataname"), "预定自编号");
    // A click beside the marks changes no mark but applies the chooser again.
    const long r = chooserRow(*t, "bkxm");
    clickMark(*t, r, "cdisplayname");
    EXPECT_EQ(t->dw_1->GetItemString(r, "bz"), kMark);
    EXPECT_EQ(t->dw_2->Describe("bkxm.width"), "300");
    // Row 0 belongs to no column, so the handler must leave the marks alone. The unchanged width
    // shows that nothing was collapsed by it.
    clickMark(*t, 0, "bz");  // the chooser's empty space
    EXPECT_EQ(t->dw_2->Describe("bkxm.width"), "300");

    // The row number takes the left edge: every column moves right by its width and a gap of 9.
    EXPECT_EQ(t->dw_2->Describe("预定自编号.x"), "9");
    EXPECT_EQ(t->dw_2->Describe("spbh.x"), "1249");
    user::click(*t->cb_9);
    EXPECT_EQ(t->dw_2->Describe("mako_getrow.x"), "9");
    EXPECT_EQ(t->dw_2->Describe("mako_getrow.width"), "343");
    EXPECT_EQ(t->dw_2->Describe("mako_getrow_t.text"), "序号");
    EXPECT_EQ(t->dw_2->Describe("mako_getrow.height"), t->dw_2->Describe("预定自编号.height")) << "the look of the first column";
    // The shift is 343 + 9 = 352. The first column goes from 9 to 361 and spbh from 1249 to 1601,
    // and headings move with their columns so that both stay aligned.
    EXPECT_EQ(t->dw_2->Describe("预定自编号.x"), "361");
    EXPECT_EQ(t->dw_2->Describe("预定自编号_t.x"), "361");
    EXPECT_EQ(t->dw_2->Describe("spbh.x"), "1601");
    // Removing it leaves the columns where they are.
    user::click(*t->cb_9);
    EXPECT_EQ(t->cb_9->text(), "增加序号");
    EXPECT_EQ(t->dw_2->Describe("mako_getrow.x"), "!");
    EXPECT_EQ(t->dw_2->Describe("预定自编号.x"), "361");
    user::click(*t->cb_cancel);
    rt::close(*list);
}

// A free-form report handed over with separate marks for headings and fields: the two-level chooser.
class FreeFormToolTest : public PrintToolTest {
protected:
    // Makes a free-form report out of the list: the list's own syntax is changed, built into a
    // second control and fed with the list's rows. The columns are thus the same as in the grid
    // tests and their widths can be compared.
    printing::w_printtool* openFreeForm(tableservice::w_customer_due_manage& list, const std::string& mode) {
        host = std::make_shared<rt::Window>();
        card = host->add<rt::dw::DataWindow>("dw_card");
        std::string syntax = list.dw_1->Describe("datawindow.syntax");
        // The 12 is the length of "processing=1", so exactly that text is swapped. The syntax must
        // contain it: if find fails, replace is called with npos and throws std::out_of_range.
        syntax.replace(syntax.find("processing=1"), 12, "processing=0");
        card->Create(syntax);
        // The list owns the rows and the card only shares them, so the list has to stay open for
        // as long as the card is used.
        list.dw_1->ShareData(*card);
        // The host window is opened before the tool, so the report handed over belongs to an open
        // window, as it does when a real window calls.
        application.openObject(host);
        corefun::str_printtool p;
        p.report = card;
        p.title = "预定卡片";
        p.chooser_mode = mode;
        p.row_numbers = true;  // never for a free-form report
        rt::openWithParm("w_printtool", rt::Parm::any(p));
        return tool();
    }
    // Keeps the host window alive for the whole test. The card is a plain pointer to a control
    // inside that window and is valid only as long as the host exists.
    std::shared_ptr<rt::Window> host;
    rt::dw::DataWindow* card = nullptr;
};

TEST_F(FreeFormToolTest, TwoLevelChooserMarksHeadingsAndFieldsApart) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    printing::w_printtool* t = openFreeForm(*list, "subentry");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->dw_1->Describe("bz1.x"), "9");
    EXPECT_EQ(t->dw_1->Describe("bz.x"), "114");
    EXPECT_EQ(t->dw_1->Describe("datawindow.header.height"), "200");
    EXPECT_EQ(t->dw_1->Describe("bz1.protect"), "1");
    // The element type is spelled out because these controls have different classes. A bare braced
    // list of differing pointer types would not compile; here each pointer converts to the common
    // base.
    for (rt::Control* c : std::initializer_list<rt::Control*>{t->gb_1, t->rb_1, t->rb_2, t->cb_1, t->cb_2, t->cb_3})
        EXPECT_TRUE(c->visible()) << c->name();
    for (rt::CheckBox* c : {t->cbx_2, t->cbx_3, t->cbx_4}) {
        EXPECT_TRUE(c->checked());
        EXPECT_FALSE(c->enabled());
    }
    EXPECT_FALSE(t->cb_9->visible());
    EXPECT_EQ(t->dw_2->Describe("mako_getrow.x"), "!") << "no row numbers on a free-form report";
    ASSERT_EQ(t->dw_1->RowCount(), 9);
    // All marks start set, in both levels. The checks after this count on it, since the first
    // click on any mark must remove it.
    for (long r = 1; r <= 9; ++r) {
        EXPECT_EQ(t->dw_1->GetItemString(r, "bz1"), kMark);
        EXPECT_EQ(t->dw_1->GetItem(r, "iselected_t").toLong(), 1);
    }

    // The heading's mark hides the heading only; the field's mark hides the field only.
    const long table = chooserRow(*t, "spbh"), guest = chooserRow(*t, "bkxm");
    // First click on a heading mark: the heading goes to width 0 and is hidden while its field
    // keeps 260. The guest row is then clicked on the other mark, so both directions are tested
    // without one undoing the other.
    clickMark(*t, table, "bz1");
    EXPECT_EQ(t->dw_1->GetItemString(table, "bz1"), "  ");
    EXPECT_EQ(t->dw_2->Describe("spbh_t.visible"), "0");
    EXPECT_EQ(t->dw_2->Describe("spbh_t.width"), "0");
    EXPECT_EQ(t->dw_2->Describe("spbh.visible"), "1");
    EXPECT_EQ(t->dw_2->Describe("spbh.width"), "260");
    clickMark(*t, guest, "bz");
    EXPECT_EQ(t->dw_2->Describe("bkxm.visible"), "0");
    EXPECT_EQ(t->dw_2->Describe("bkxm.width"), "0");
    EXPECT_EQ(t->dw_2->Describe("bkxm_t.visible"), "1");
    clickMark(*t, table, "bz1");
    EXPECT_EQ(t->dw_2->Describe("spbh_t.visible"), "1");
    EXPECT_EQ(t->dw_2->Describe("spbh_t.width"), "260") << "the heading's own recorded width";

    // With "列标题" chosen the buttons act on the heading marks, with "字段值" on the field marks.
    user::click(*t->rb_1);
    user::click(*t->cb_2);
    // The guest's field mark was removed by the click above and cb_2 must not touch it while "列标题"
    // is chosen. So the field marks still show exactly one gap, at the guest row, while all
    // heading marks are gone.
    for (long r = 1; r <= 9; ++r) {
        EXPECT_EQ(t->dw_1->GetItemString(r, "bz1"), "  ");
        EXPECT_EQ(t->dw_1->GetItemString(r, "bz"), r == guest ? "  " : kMark) << r;
    }
    EXPECT_EQ(t->dw_2->Describe("预定规格_t.visible"), "0");
    EXPECT_EQ(t->dw_2->Describe("预定规格.visible"), "1");
    user::click(*t->rb_2);
    // cb_3 inverts the chosen marks. Only the guest's field was unmarked, so it alone becomes
    // marked and the other eight lose their marks: bkxm returns at 300 and spbh drops to 0.
    user::click(*t->cb_3);
    EXPECT_EQ(t->dw_1->GetItemString(guest, "bz"), kMark);
    EXPECT_EQ(t->dw_1->GetItemString(table, "bz"), "  ");
    EXPECT_EQ(t->dw_2->Describe("bkxm.visible"), "1");
    EXPECT_EQ(t->dw_2->Describe("bkxm.width"), "300");
    EXPECT_EQ(t->dw_2->Describe("spbh.width"), "0");
    EXPECT_EQ(list->dw_1->Describe("spbh.width"), "260") << "the caller keeps its layout";
    user::click(*t->cb_cancel);
    rt::close(*list);
}

TEST_F(FreeFormToolTest, WithoutSeparateMarksAFreeFormReportGetsTheOneLevelChooser) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    printing::w_printtool* t = openFreeForm(*list, "");
    // An empty chooser mode is the only difference from the test above, so the one-level chooser
    // checked here results from the mode and not from the kind of report.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->dw_1->Describe("bz1.x"), "!");
    EXPECT_FALSE(t->gb_1->visible());
    // Combined marks: the field keeps its visibility and collapses; marked again its heading gets the
    // heading's own width.
    const long r = chooserRow(*t, "spbh");
    clickMark(*t, r, "bz");
    EXPECT_EQ(t->dw_2->Describe("spbh.visible"), "1");
    EXPECT_EQ(t->dw_2->Describe("spbh.width"), "0");
    EXPECT_EQ(t->dw_2->Describe("spbh_t.visible"), "0");
    clickMark(*t, r, "bz");
    EXPECT_EQ(t->dw_2->Describe("spbh.width"), "260");
    EXPECT_EQ(t->dw_2->Describe("spbh_t.width"), "260");
    user::click(*t->cb_cancel);
    rt::close(*list);
}

TEST_F(PrintToolTest, TheHeaderVariantRepeatsTitleAndDateOnEveryPrintedPage) {
    // Adds guests 31 to 120, which makes 120 rows and enough for a second page. Only three columns
    // are filled in, so the rest stay at the database's defaults.
    for (int i = 31; i <= 120; ++i)
        exec("insert into reservation (bkxm, spbh, \"开始时间\") values (?, 'Z1', '2027-01-05 18:00:00')",
             {rt::Value("宾客" + std::to_string(i))});
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    ASSERT_EQ(list->dw_1->RowCount(), 120);
    corefun::str_printtool p;
    p.report = list->dw_1;
    p.title = "预定\"一览\"~表";  // a quote and a tilde stay text
    p.subtitle = "today";
    p.footer = "todaypage";
    rt::openWithParm("w_printtool", rt::Parm::any(p));
    printing::w_printtool* t = tool();
    ASSERT_NE(t, nullptr);
    user::click(*t->cb_2);
    // Marks are set again after cb_2 cleared them. These three columns are filled in every row,
    // old and new, so each printed line has text next to the guest's name.
    for (const char* keep : {"spbh", "bkxm", "开始时间"}) clickMark(*t, chooserRow(*t, keep), "bz");
    EXPECT_EQ(t->dw_2->Describe("datawindow.header.height"), "80");
    user::click(*t->cb_8);
    ASSERT_TRUE(t->dw_3->visible());
    EXPECT_EQ(t->ii_summary_built, 0) << "only the footer-line table counts as built for the preview switch";
    // The header was 80 high and grows by 240, giving 320. The headings move by the same 240, from
    // 8 to 248, so they stay below the added title and date lines.
    EXPECT_EQ(t->dw_3->Describe("datawindow.header.height"), "320") << "80 and the room for two lines";
    EXPECT_EQ(t->dw_3->Describe("datawindow.footer.height"), "200");
    EXPECT_EQ(t->dw_3->Describe("datawindow.summary.height"), "0");
    EXPECT_EQ(t->dw_3->Describe("spbh_t.y"), "248") << "headings moved down by 240";
    EXPECT_EQ(t->dw_3->Describe("gs_date.expression"), "today()");
    EXPECT_EQ(t->dw_3->RowCount(), 120);
    // The same table twice: the lines are not piled up.
    const std::string once = t->dw_3->Describe("datawindow.syntax");
    user::click(*t->cb_8);
    // No check for midnight is needed here, unlike for the table with the foot line: the date is
    // held as the expression today(), which reads the same on any day.
    EXPECT_EQ(t->dw_3->Describe("datawindow.syntax"), once);

    const std::string pdf = (dir / "header.pdf").string();
    t->dw_3->Modify("datawindow.print.filename='" + pdf + "'");
    const auto days = testdays::daysOf([&] { user::click(*t->cb_6); });
    const std::string text = testcmd::output("pdftotext -layout '" + pdf + "' -");
    ASSERT_FALSE(text.empty()) << "no PDF written";
    // pdftotext ends each page with a form feed, so counting them gives the number of pages. At
    // least two are needed, or "on every page" would prove nothing.
    const size_t pages = occurrences(text, "\f");
    ASSERT_GE(pages, 2u) << text;
    EXPECT_EQ(occurrences(text, "预定\"一览\"~表"), pages) << "the title on every page";
    const auto shownDay = [&](const rt::Date& d) { return text.find(printToolDate(d)) != std::string::npos; };
    const std::string today = printToolDate(days.dayOf(shownDay, true));
    // This variant has no foot line, so the date under the title is its only place on a page. The
    // count can therefore be compared with the page count directly.
    EXPECT_EQ(occurrences(text, today), pages) << "the date under the title on every page";
    EXPECT_EQ(text.find("制表日期"), std::string::npos) << "no footer line in this variant";
    EXPECT_EQ(occurrences(text, t->dw_2->Describe("spbh_t.text")), pages);
    EXPECT_EQ(text.find(t->dw_2->Describe("联系方式_t.text")), std::string::npos);
    // The names run to 120 here, so the space after the number matters even more: "宾客1" alone
    // would match 32 names, being 1, 10 to 19 and 100 to 120.
    for (int i = 1; i <= 120; ++i) EXPECT_EQ(occurrences(text, "宾客" + std::to_string(i) + " "), 1u) << i;

    // A line option always builds the table with the footer line.
    user::click(*t->cbx_2);
    EXPECT_EQ(t->ii_summary_built, 1);
    EXPECT_EQ(t->dw_3->Describe("datawindow.summary.height"), "28") << "room for the closing rule";
    EXPECT_EQ(t->dw_3->Describe("datawindow.footer.height"), "200");
    // The option's click has built the table anew, so the file name is given again before
    // printing. The path is the same and the new PDF takes the place of the first.
    t->dw_3->Modify("datawindow.print.filename='" + pdf + "'");
    user::click(*t->cb_6);
    const std::string after = testcmd::output("pdftotext -layout '" + pdf + "' -");
    // The foot line on every page, each with its own number: not only after the last row.
    const size_t sheets = occurrences(after, "\f");
    ASSERT_GE(sheets, 2u) << after;
    EXPECT_EQ(occurrences(after, "制表日期：" + std::string(today)), sheets);
    // The character followed by a space occurs only in the page number text, so one hit per sheet
    // means one foot line per sheet.
    EXPECT_EQ(occurrences(after, "第 "), sheets);
    // Each number has to appear once with the right total. With three sheets the texts are "第 1 页
    // 共 3页", "第 2 页 共 3页" and "第 3 页 共 3页"; a number that stood still would fail from the second
    // sheet on.
    for (size_t n = 1; n <= sheets; ++n)
        EXPECT_EQ(occurrences(after, "第 " + std::to_string(n) + " 页 共 " + std::to_string(sheets) + "页"), 1u) << n;
    user::click(*t->cb_cancel);
    rt::close(*list);
}

TEST_F(PrintToolTest, TheSplitBarStartsAtTheChoosersEdgeAndADragWidensItAgainstTheReport) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    corefun::gf_print(list->dw_1);
    printing::w_printtool* t = tool();
    ASSERT_NE(t, nullptr);
    printing::uo_splitbar& bar = *t->st_spliter;
    EXPECT_EQ(bar.className(), "uo_splitbar");
    EXPECT_EQ(bar.x(), t->dw_1->x() + t->dw_1->width());
    EXPECT_EQ(bar.y(), t->dw_1->y());
    EXPECT_EQ(bar.width(), 9);
    EXPECT_EQ(bar.height(), t->dw_1->height());
    // The tool has registered the chooser on opening, so this second attempt is refused with -1.
    // Accepting it would move the chooser twice for one drag.
    EXPECT_EQ(bar.of_register_control(t->dw_1, rt::Value(2LL)), -1) << "a control is registered once";
    const int chooser = t->dw_1->width(), reportX = t->dw_2->x(), report = t->dw_2->width();
    // Takes the pointer's place in the window and turns it into the bar's own coordinates, as the
    // bar's events expect. The bar's position is read at the moment of sending because the bar
    // itself moves. Flag 1 means the left button is held, 0 that it is up.
    auto mouse = [&](const char* what, int parentX, long flags) {
        application.deliver([&] {
            bar.triggerEvent(what, {flags, static_cast<long>(parentX - bar.x()), static_cast<long>(50)});
        });
    };
    mouse("mousemove", bar.x() + 200, 1);
    // bar.x() is read again here, after the move, so the release happens at the bar's own left
    // edge and adds no distance. The whole drag is the 200 of the move.
    mouse("lbuttonup", bar.x(), 0);
    EXPECT_EQ(t->dw_1->width(), chooser + 200);
    // What the chooser gains, the report gives up: its left edge moves by 200 and its width
    // shrinks by 200, so its right edge stays in place.
    EXPECT_EQ(t->dw_2->x(), reportX + 200);
    EXPECT_EQ(t->dw_2->width(), report - 200);
    // The laid-out report divides the same way: the bar moves it as it moves the copy.
    user::click(*t->cb_4);
    ASSERT_TRUE(t->dw_3->visible());
    // Measured after the first drag. The chooser ends at +100 against its first width, which is
    // 200 minus 100, while the table's change counts from this point only.
    const int laidX = t->dw_3->x(), laid = t->dw_3->width();
    mouse("mousemove", bar.x() - 100, 1);
    mouse("lbuttonup", bar.x(), 0);
    EXPECT_EQ(t->dw_1->width(), chooser + 100);
    EXPECT_EQ(t->dw_3->x(), laidX - 100);
    EXPECT_EQ(t->dw_3->width(), laid + 100);
    user::click(*t->cb_cancel);
    rt::close(*list);
}

TEST_F(PrintToolTest, ZoomStepsAndLimits) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    corefun::gf_print(list->dw_1);
    printing::w_printtool* t = tool();
    ASSERT_NE(t, nullptr);
    user::click(*t->cbx_1);
    EXPECT_TRUE(t->em_1->enabled());
    // 5 lies below the smallest zoom and is raised to 10 once Enter confirms it. The step down
    // that follows must then stay at 10, while a step up gives 11.
    user::type(*t->em_1, "5");
    user::key(*t->em_1, rt::KeyEnter);
    EXPECT_EQ(t->em_1->text(), "10");
    EXPECT_EQ(t->dw_2->Describe("datawindow.zoom"), "10") << "the copy is zoomed before a table is built";
    user::scroll(*t->vsb_1, "linedown");
    EXPECT_EQ(t->dw_2->Describe("datawindow.zoom"), "10");
    user::scroll(*t->vsb_1, "lineup");
    EXPECT_EQ(t->em_1->text(), "11%");
    EXPECT_EQ(t->dw_2->Describe("datawindow.zoom"), "11");
    // Switching the zoom off shows the report at 100 but leaves the entered value in the field.
    // Switching it on again goes back to 11 and not to a default.
    user::click(*t->cbx_1);
    EXPECT_EQ(t->dw_2->Describe("datawindow.zoom"), "100");
    EXPECT_FALSE(t->em_1->enabled());
    user::click(*t->cbx_1);
    EXPECT_EQ(t->dw_2->Describe("datawindow.zoom"), "11");
    user::click(*t->cb_cancel);
    rt::close(*list);
}

}  // namespace

namespace {

class PrinterDialogTest : public PrintToolTest {
protected:
    void SetUp() override {
        PrintToolTest::SetUp();
        // The dialog's settings go into a file in the test's own folder, so a test neither reads
        // nor changes settings kept elsewhere. It follows the base SetUp, which provides that
        // folder.
        rt::setRegistryFile((dir / "registry.dat").string());
        // One printer, the print service's default.
        printing::PrinterSystem s;
        // Replaces the machine's printers with one made-up printer, so results do not depend on
        // where the test runs. The default's name has to match an entry of the list.
        s.printers = [] { return std::vector<printing::PrinterDevice>{{"Office", "Generic PostScript", "Back office"}}; };
        s.systemDefault = [] { return std::string("Office"); };
        printing::setPrinterSystem(std::move(s));
    }
    void TearDown() override {
        printing::setPrinterSystem({});
        PrintToolTest::TearDown();
    }
    // The layout tool with its ruled table built, and its printer dialog open on that table.
    printing::w_printer& openDialog(tableservice::w_customer_due_manage& list) {
        // The order is fixed: cb_4 builds the table first, because cb_7 answers with a message
        // instead of the dialog while there is none. Posted events are run before the dialog is
        // looked up, so it has finished opening.
        corefun::gf_print(list.dw_1);
        printing::w_printtool* t = tool();
        EXPECT_NE(t, nullptr);
        user::click(*t->cb_4);
        user::click(*t->cb_7);
        application.processPosted();
        auto* d = dynamic_cast<printing::w_printer*>(application.findWindow("w_printer"));
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a reference.
        EXPECT_NE(d, nullptr);
        return *d;
    }
};

TEST_F(PrinterDialogTest, SettingsReachTheTableAndComeBackOnTheNextOpening) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    printing::w_printer& d = openDialog(*list);
    // Refers to the tool's table, not the dialog's, so it stays valid while dialogs open and
    // close. It shows what the dialog has really written.
    rt::dw::Engine& table = *tool()->dw_3;
    // Margins in centimetres step by tenths within 0 to 100.
    d.sle_left->setText("0.7");
    user::scroll(*d.vsb_left, "lineup");
    EXPECT_EQ(d.sle_left->text(), "0.8");
    d.sle_top->setText("0");
    // A step that would go below 0 leaves the text as it was typed, "0" and not "0.0". A step that
    // is carried out writes one decimal, as 0.8 shows.
    user::scroll(*d.vsb_top, "linedown");
    EXPECT_EQ(d.sle_top->text(), "0");
    d.sle_top->setText("2.5");
    d.sle_right->setText("1");
    d.sle_bottom->setText("3.2");
    d.sle_bili->setText("400");
    user::scroll(*d.vsb_bile, "lineup");
    EXPECT_EQ(d.sle_bili->text(), "400") << "the scale stops at 400";
    user::scroll(*d.vsb_bile, "linedown");
    EXPECT_EQ(d.sle_bili->text(), "399");
    d.sle_bili->setText("80");
    d.sle_copies->setText("1");
    user::scroll(*d.vsb_copies, "linedown");
    EXPECT_EQ(d.sle_copies->text(), "1");
    user::scroll(*d.vsb_copies, "lineup");
    EXPECT_EQ(d.sle_copies->text(), "2");
    user::click(*d.cbx_collate);
    // The box's first state is not assumed. Whatever the click leaves is remembered and compared
    // with what reaches the table.
    const bool collate = d.cbx_collate->checked();
    user::click(*d.rb_l);
    user::select(*d.lb_papersize, 11);  // A5
    // cb_1 applies the settings and closes the dialog without printing; printing from the dialog
    // is done by cb_3.
    user::click(*d.cb_1);
    EXPECT_EQ(application.findWindow("w_printer"), nullptr);
    EXPECT_EQ(table.Describe("datawindow.print.copies"), "2");
    EXPECT_EQ(table.Describe("datawindow.print.collate"), collate ? "yes" : "no");
    EXPECT_EQ(table.Describe("datawindow.print.scale"), "80");
    EXPECT_EQ(table.Describe("datawindow.zoom"), "80");
    EXPECT_EQ(table.Describe("datawindow.print.orientation"), "1");
    EXPECT_EQ(table.Describe("datawindow.print.paper.size"), "11");

    // The next opening shows what was applied.
    user::click(*tool()->cb_7);
    application.processPosted();
    auto* again = dynamic_cast<printing::w_printer*>(application.findWindow("w_printer"));
    ASSERT_NE(again, nullptr);
    // Margins pass through whole pixels: 0.8 cm is 30 pixels and 0.78 cm, shown as 0.8; 2.5 cm is
    // 95 pixels and 2.47 cm, shown as 2.5; 1 cm is 38 pixels and 0.988 cm, shown as 1.0.
    EXPECT_EQ(again->sle_left->text(), "0.8");
    EXPECT_EQ(again->sle_top->text(), "2.5");
    EXPECT_EQ(again->sle_right->text(), "1.0");
    // Applied at 38 pixels a centimetre and shown at 0.026 cm a pixel: 3.2 cm is 121 pixels, shown as 3.1.
    EXPECT_EQ(again->sle_bottom->text(), "3.1");
    EXPECT_EQ(again->sle_bili->text(), "80");
    EXPECT_EQ(again->sle_copies->text(), "1") << "copies start at one";
    EXPECT_TRUE(again->rb_l->checked());
    EXPECT_EQ(again->lb_papersize->selectedIndex(), 11);
    EXPECT_FALSE(again->cbx_printtofile->checked()) << "print to file always starts off";
    // Cancel writes nothing.
    again->sle_left->setText("9");
    user::click(*again->cb_2);
    // The dialog showed one copy, yet the table still has the two applied before. Had cancel
    // written anything, this would read 1.
    EXPECT_EQ(table.Describe("datawindow.print.copies"), "2");
    user::click(*tool()->cb_7);
    application.processPosted();
    EXPECT_EQ(dynamic_cast<printing::w_printer*>(application.findWindow("w_printer"))->sle_left->text(), "0.8");
}

// The laid-out table takes the paper's width: smaller on a sheet narrower than the table, the user's own
// scale wherever the table fits, also after a narrower sheet made it smaller.
TEST_F(PrinterDialogTest, TheTablePrintsAtTheUsersScaleWhereItFitsAndSmallerWhereItDoesNot) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    printing::w_printer& first = openDialog(*list);
    // The first dialog is cancelled so that the loop starts from a table no dialog has changed.
    // openDialog is used only to build that table.
    user::click(*first.cb_2);
    rt::dw::Engine& table = *tool()->dw_3;
    const int a4 = 9, envelope = 20;  // 21 cm, 10.48 cm wide
    struct Case {
        int paper;
        const char* typed;  // the scale typed into the dialog, nullptr: left as it shows
        bool narrower;      // the table prints smaller than the scale asked
        const char* scale;  // the print scale that results, nullptr: any below the one asked
    };
    // The cases form one sequence, and each starts from what the one before left. A scale of 80
    // typed on A4 is still the asked scale on the envelope and back on A4. At 150 the table is too
    // wide even for A4, so both papers shrink it.
    const Case cases[] = {
        {a4, nullptr, false, "100"},  {envelope, nullptr, true, nullptr}, {a4, nullptr, false, "100"},
        {a4, "80", false, "80"},      {envelope, nullptr, true, nullptr}, {a4, nullptr, false, "80"},
        {envelope, "150", true, nullptr}, {a4, "150", true, nullptr},
    };
    // The scale the user last typed, carried from case to case. It changes only when a case types
    // a new one, never because a sheet was too narrow.
    long asked = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE("paper " + std::to_string(c.paper) + (c.typed ? std::string(", typed ") + c.typed : std::string()));
        user::click(*tool()->cb_7);
        application.processPosted();
        auto* d = dynamic_cast<printing::w_printer*>(application.findWindow("w_printer"));
        ASSERT_NE(d, nullptr);
        // Checked before anything is entered, so it looks at what the previous case left behind:
        // after the envelope has shrunk the table, the field must still show the scale asked for.
        EXPECT_EQ(d->sle_bili->text(), std::to_string(asked)) << "the field shows the user's scale, not a fitted one";
        user::click(*d->rb_t);
        user::select(*d->lb_papersize, c.paper);
        if (c.typed) {
            d->sle_bili->setText(c.typed);
            asked = std::atol(c.typed);
        }
        user::click(*d->cb_1);
        ASSERT_EQ(application.findWindow("w_printer"), nullptr);
        const long scale = std::atol(table.Describe("datawindow.print.scale").c_str());
        if (c.scale) EXPECT_EQ(table.Describe("datawindow.print.scale"), c.scale);
        // The exact fitted scale depends on the table's width, so only "smaller than asked" is
        // demanded. Where the table fits, the scale has to be exactly the one asked.
        if (c.narrower) EXPECT_LT(scale, asked);
        else EXPECT_EQ(scale, asked);
        EXPECT_EQ(table.Describe("datawindow.print.orientation"), "2") << "upright as chosen";
    }
    user::click(*tool()->cb_cancel);
    rt::close(*list);
}

TEST_F(PrinterDialogTest, AnEmptyRangeIsRefusedAndPrintToFileWritesThePdf) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    printing::w_printer& d = openDialog(*list);
    rt::dw::Engine& table = *tool()->dw_3;
    // The page range is chosen but its field is left empty, which the dialog must refuse. The 3
    // copies entered next serve as a marker: finding them in the table would mean it was written
    // before the check.
    user::click(*d.rb_range);
    d.sle_copies->setText("3");
    driver.answer("ok");
    user::click(*d.cb_1);
    EXPECT_EQ(lastMessage()->text, "页码范围选择出错！ ");
    EXPECT_NE(application.findWindow("w_printer"), nullptr) << "the dialog stays open";
    EXPECT_NE(table.Describe("datawindow.print.copies"), "3") << "nothing is written";

    d.sle_range->setText("1");
    d.sle_copies->setText("1");
    // An apostrophe, a semicolon and a space in the name test that the path reaches the table as
    // plain text. The apostrophe is also why the shell command below uses double quotes, unlike
    // the other tests.
    const std::string pdf = (dir / "it's; here.pdf").string();
    user::click(*d.cbx_printtofile);
    d.sle_printtofile->setText(pdf);
    user::click(*d.cb_3);
    EXPECT_EQ(application.findWindow("w_printer"), nullptr);
    EXPECT_EQ(table.Describe("datawindow.print.filename"), pdf);
    const std::string text = testcmd::output("pdftotext -layout \"" + pdf + "\" -");
    // Only page 1 was asked for, so finding the last guest also shows that all 30 rows fit on that
    // page.
    EXPECT_NE(text.find("宾客30"), std::string::npos) << text;
}

// A print that fails says why, from the printer dialog and from the layout tool's own print button: a range
// past the last page, a file in a folder that does not exist, no printer at all.
TEST_F(PrinterDialogTest, AFailedPrintSaysWhy) {
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    const std::string missing = (dir / "no such folder" / "out.pdf").string();
    struct Case {
        const char* range;
        std::string file;
        std::string message;
    };
    // The first case has a usable file but asks for page 99 of a short report; the second has a
    // valid page but no folder to write into. Each fails for one reason only, so the message can
    // be compared word for word.
    for (const Case& c : {Case{"99", (dir / "range.pdf").string(), "打印失败：页码范围内没有要打印的页"},
                          Case{"1", missing,
                               "打印失败：文件夹“" + (dir / "no such folder").string() +
                                   "”不存在,请先建立这个文件夹或另选一个文件夹。"}}) {
        SCOPED_TRACE(c.range);
        printing::w_printer& d = openDialog(*list);
        user::click(*d.rb_range);
        d.sle_range->setText(c.range);
        user::click(*d.cbx_printtofile);
        d.sle_printtofile->setText(c.file);
        // The count is taken just before printing, so exactly one message must come from the print
        // itself. A second one, or none, fails the test.
        const size_t before = driver.messages().size();
        driver.answer("ok");
        user::click(*d.cb_3);
        ASSERT_EQ(driver.messages().size(), before + 1);
        EXPECT_EQ(lastMessage()->title, "提示");
        EXPECT_EQ(lastMessage()->text, c.message);
        EXPECT_FALSE(std::filesystem::exists(c.file));
        // Closes the tool so that the next pass opens a fresh one. Otherwise the range and file
        // name of this case could carry over, and findWindow could return the old window.
        rt::close(*tool());
    }
    // The tool's print button with no printer to reach.
    corefun::gf_print(list->dw_1);
    ASSERT_NE(tool(), nullptr);
    user::click(*tool()->cb_4);
    // The provider now answers with no device at all. It is exchanged only after the table is
    // built, so the failure belongs to printing; TearDown clears it again.
    widgets::setPrintDeviceProvider([] { return std::unique_ptr<rt::dw::PrintDevice>(); });
    driver.answer("ok");
    user::click(*tool()->cb_6);
    EXPECT_EQ(lastMessage()->text, std::string("打印失败：") + widgets::kNoPrinter);
}

}  // namespace

namespace {

TEST_F(PrintToolTest, PreviewWithTheScaleBarPagesThroughACopyOfTheList) {
    // Adds guests 31 to 150 to the 30 rows of SetUp. The count of 150 is checked first in the list
    // and then in the preview, to show that the copy is complete.
    for (int i = 31; i <= 150; ++i)
        exec("insert into reservation (bkxm, spbh, \"开始时间\") values (?, 'Z1', '2027-01-05 18:00:00')",
             {rt::Value("宾客" + std::to_string(i))});
    auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
    ASSERT_EQ(list->dw_1->RowCount(), 150);
    rt::openWithParm("w_dw_prnpreview", rt::Parm(static_cast<rt::Object*>(list->dw_1)));
    auto* p = dynamic_cast<printing::w_dw_prnpreview*>(application.findWindow("w_dw_prnpreview"));
    ASSERT_NE(p, nullptr);
    // The preview finishes its setup in posted events. The page text, scale and rulers are read
    // only after these have run.
    application.processPosted();
    EXPECT_EQ(application.findWindow("w_message"), nullptr);
    EXPECT_EQ(p->dw_print->RowCount(), 150);
    EXPECT_EQ(p->sle_scale->text(), "100");
    EXPECT_EQ(p->dw_print->Describe("DataWindow.Print.Preview.Rulers"), "yes");
    EXPECT_EQ(p->dw_print->Describe("DataWindow.Print.Orientation"), "2");
    // The page count comes from the preview itself, not from a fixed number, so the page text can
    // be checked whatever the paper and fonts give. If the answer were no number, strtol would
    // return 0 and the next check would fail.
    const long pages = std::strtol(p->dw_print->Describe("evaluate('pagecount()',1)").c_str(), nullptr, 10);
    ASSERT_GE(pages, 1);
    EXPECT_EQ(p->st_page->text(), "第1页（共" + std::to_string(pages) + "页）");
    EXPECT_TRUE(p->cb_next->enabled());

    p->sle_scale->setText("399");
    // Two steps from 399: the first reaches 400 and the second must stay there.
    user::scroll(*p->vsb_scale, "lineup");
    user::scroll(*p->vsb_scale, "lineup");
    EXPECT_EQ(p->sle_scale->text(), "400");
    EXPECT_EQ(p->dw_print->Describe("DataWindow.Print.Preview.Zoom"), "400");
    // One value above the range of 10 to 400, one below it and one that is no number. Each is
    // dropped and the last valid scale returns to the field, rather than the nearest limit.
    for (const char* bad : {"401", "9", "word"}) {
        user::type(*p->sle_scale, bad);
        user::key(*p->sle_scale, rt::KeyEnter);
        EXPECT_EQ(p->sle_scale->text(), "400") << bad;
    }
    // The lower limit itself is accepted, and the step down after it has no effect.
    user::type(*p->sle_scale, "10");
    user::key(*p->sle_scale, rt::KeyEnter);
    EXPECT_EQ(p->dw_print->Describe("DataWindow.Print.Preview.Zoom"), "10");
    user::scroll(*p->vsb_scale, "linedown");
    EXPECT_EQ(p->sle_scale->text(), "10");
    user::click(*p->cb_rule);
    EXPECT_EQ(p->dw_print->Describe("DataWindow.Print.Preview.Rulers"), "no");
    EXPECT_EQ(list->dw_1->Describe("DataWindow.Print.Preview"), "no") << "the list itself is not previewed";
    user::click(*p->cb_close);
    rt::close(*list);
}

}  // namespace
