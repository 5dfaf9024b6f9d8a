// The report preview on the Qt front end: a three-page check-out list paged in the preview, pages 2-3
// chosen in the print options and printed to PDF, read back with pdftotext; the preview saved as a picture
// (PREVIEW_SCREENSHOTS names the folder, else the test's folder); the birthday reminder list and its preview.
#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "corefun/globals.h"
#include "database/database.h"
#include "printing/gf_dw_printpreview_popup.h"
#include "printing/registration.h"
#include "printing/w_dw_print_preview_popup.h"
#include "printing/w_print_setup.h"
#include "reminders/registration.h"
#include "reminders/w_member_birthday_tixing.h"
#include "runtime/core/core.h"
#include "runtime/core/user.h"
#include "runtime/dw/library.h"
#include "runtime/dw/present_view.h"
#include "runtime/qt/qt_print_device.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "widgets/print_services.h"
#include "tests/common/command_output.h"
#include "tests/common/qt_database_test.h"

namespace {

namespace fs = std::filesystem;

// A two-column list whose total stands in the summary band, so it is printed once, after the last
// row. The print test uses this to recognise the last page in the PDF.
const char* kList = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=1 print.documentname="结帐流水" )
header(height=76 color="536870912" )
summary(height=84 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes key=yes name=dh dbname="checkout.单号" )
 column=(type=decimal(2) updatewhereclause=yes name=ssje dbname="checkout.实收金额" )
 retrieve="select 单号, 实收金额 from checkout order by 单号" )
text(band=header alignment="2" text="No" border="6" color="33554432" x="9" y="8" height="64" width="450" name=dh_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="Amount" border="6" color="33554432" x="468" y="8" height="64" width="500" name=ssje_t font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="33554432" x="9" y="4" height="72" width="450" name=dh font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="1" tabsequence=0 border="0" color="33554432" x="468" y="4" height="72" width="500" format="#,##0.00" name=ssje font.height="-9" background.mode="1" background.color="536870912" )
compute(band=summary alignment="1" expression="'Total ' + string(sum(ssje for all), '#,##0.00')" border="0" color="33554432" x="9" y="4" height="72" width="959" name=total font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The constructor sets the data object by name, so d_pdf_checkouts must be registered before a
// window of this class is made.
class ListWindow : public rt::Window {
public:
    ListWindow() {
        declareClass("w_pdf_list");
        setTitle("结帐流水");
        resize(2400, 1200);
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->move(20, 20);
        dw_1->resize(2300, 1000);
        dw_1->SetDataObject("d_pdf_checkouts");
    }
    rt::dw::DataWindow* dw_1;
};

// Builds the same number as the printf in the insert statement, so 7 becomes A0007. The buffer
// holds any 64-bit value with the letter and the closing zero.
std::string printf_row(long i) {
    char b[24];
    std::snprintf(b, sizeof b, "A%04ld", i);
    return b;
}

// Several rounds, because handling one event can queue further ones. The runtime's own posted work
// runs last; events it queues for Qt wait for the next call.
void pump(QApplication& qapp) {
    for (int i = 0; i < 20; ++i) qapp.processEvents();
    rt::app().processPosted();
}

// Over the schema and built-in rows alone.
class PreviewOnScreen : public QtDatabaseTest {
protected:
    // Without demo rows the tables hold just what a test inserts, so row counts and totals can be
    // worked out exactly.
    bool demoData() const override { return false; }
};

TEST_F(PreviewOnScreen, PagesTwoAndThreePrintToPdf) {
    const char* out = std::getenv("PREVIEW_SCREENSHOTS");
    const fs::path shots = out ? fs::path(out) : startDir();
    // Both the probe store and the list window below find the definition by this name.
    rt::dw::registerDefinition("d_pdf_checkouts", kList);
    // Printing now goes through the real Qt device. The setting outlives the application made
    // below, so it is taken back at the end of the test.
    widgets::setPrintDeviceProvider([] { return std::make_unique<rt::qt::QtPrintDevice>(); });
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        printing::registerClasses();

        // Rows for two full pages and part of a third.
        long perPage = 0;
        {
            rt::sql::UnitOfWork unit(tx);
            // Amounts are stored in ten-thousandths: row 3 gets 30000 and is shown as 3.00. The
            // 300 rows are a supply from which the surplus is deleted once the page size is known.
            ASSERT_EQ(tx.execute("insert into checkout (单号, 结账时间, 实收金额) "
                                 "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                                 "select printf('A%04d', i), '2024-03-05 10:00:00', i * 10000 from n"), 0);
            ASSERT_EQ(unit.commit(), 0);
            // Rows per page depend on fonts and paper, so they are measured: the list is laid out
            // for printing without a window, and the last row of the first page is the number that
            // fits.
            rt::dw::DataStore probe;
            probe.SetDataObject("d_pdf_checkouts");
            probe.SetTransObject(&tx);
            probe.Retrieve();
            rt::dw::Presenter paper(probe);
            perPage = paper.printPages().front().lastRow;
        }
        ASSERT_GT(perPage, 5);
        // With 40 rows a page this makes 100 rows: two full pages and 20 rows on the third, with
        // room left for the total. The 300 inserted rows are enough up to 120 rows a page.
        const long rows = perPage * 2 + perPage / 2;
        {
            rt::sql::UnitOfWork unit(tx);
            // The number starts at the second character, behind the letter A. With 100 rows to
            // keep, A0101 is read as 101 and deleted.
            ASSERT_EQ(tx.execute("delete from checkout where cast(substr(单号, 2) as integer) > " + std::to_string(rows)), 0);
            ASSERT_EQ(unit.commit(), 0);
        }

        auto list = std::make_shared<ListWindow>();
        rt::app().openObject(list);
        list->dw_1->SetTransObject(&tx);
        ASSERT_EQ(list->dw_1->Retrieve(), rows);
        const fs::path pdf = folder() / "pages.pdf";
        // Set on the caller's list before the preview opens. The preview prints from its own
        // dw_print, so the file appears at this path only if the setting is carried over.
        list->dw_1->Modify("DataWindow.Print.Filename='" + pdf.string() + "'");
        pump(qapp());

        printing::gf_dw_printpreview_popup(*list->dw_1);
        pump(qapp());
        auto* w = dynamic_cast<printing::w_dw_print_preview_popup*>(rt::app().findWindow("w_dw_print_preview_popup"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->title(), "结帐流水  预览");
        EXPECT_EQ(w->em_page->text(), "1/3");
        rt::user::click(*w->cb_next);
        pump(qapp());
        EXPECT_EQ(w->em_page->text(), "2/3");
        rt::user::click(*w->cb_last);
        pump(qapp());
        EXPECT_EQ(w->em_page->text(), "3/3");
        QWidget* widget = front.renderer().widgetOf(*w);
        ASSERT_NE(widget, nullptr);
        widget->window()->resize(1100, 800);
        pump(qapp());
        EXPECT_TRUE(widget->window()->grab().toImage().save(QString::fromStdString((shots / "report_preview.png").string()), "PNG"));

        // The print options, answered while the dialog waits.
        QTimer::singleShot(50, [] {
            // The timer is started before the click on the options button, because that click does
            // not return until the dialog is closed. It fires in the dialog's own event loop,
            // fills in the range and presses the button that ends the wait.
            auto* d = dynamic_cast<printing::w_print_setup*>(rt::app().findWindow("w_print_setup"));
            ASSERT_NE(d, nullptr);
            rt::user::click(*d->rb_range);
            rt::user::type(*d->sle_page_range, "2-3");
            rt::user::click(*d->cb_1);
        });
        rt::user::click(*w->cb_option);
        pump(qapp());
        // The range chosen in the dialog must arrive at the preview's own print object; the
        // caller's list is checked for the opposite further down.
        EXPECT_EQ(w->dw_print->Describe("DataWindow.Print.Page.Range"), "2-3");
        rt::user::click(*w->cb_print);
        pump(qapp());

        ASSERT_TRUE(fs::exists(pdf));
        const std::string info = testcmd::output("pdfinfo '" + pdf.string() + "'");
        const auto at = info.find("Pages:");
        ASSERT_NE(at, std::string::npos) << info;
        // Steps over the six characters of "Pages:"; atoi skips the blanks that follow. Two pages
        // show that the range was kept, as the whole report has three.
        EXPECT_EQ(std::atoi(info.c_str() + at + 6), 2) << info;
        // The second page of the PDF is page 3 of the report, the one with the total.
        const std::string last = testcmd::output("pdftotext -f 2 -l 2 -layout '" + pdf.string() + "' -");
        // Row i has the amount i, so the total is the sum from 1 to rows: 100 rows give 5050,
        // expected as 5,050.00.
        const long long total = static_cast<long long>(rows) * (rows + 1) / 2;
        std::string money = std::to_string(total);
        // Commas go in from the right, so an insertion does not shift the places still to come:
        // 1234567 becomes 1234,567 and then 1,234,567. A number of three digits gets none.
        for (int i = static_cast<int>(money.size()) - 3; i > 0; i -= 3) money.insert(i, ",");
        EXPECT_NE(last.find("Total " + money + ".00"), std::string::npos) << last;
        const std::string first = testcmd::output("pdftotext -f 1 -l 1 -layout '" + pdf.string() + "' -");
        // The first printed page must hold the row after the first full page, A0041 with 40 rows a
        // page.
        EXPECT_NE(first.find(printf_row(perPage + 1)), std::string::npos) << first;  // page 2 comes first
        EXPECT_EQ(list->dw_1->Describe("DataWindow.Print.Page.Range"), "");  // the caller's grid untouched

        rt::close(*w);
        rt::close(*list);
    }
    // Done after the inner block, when the windows and the front end that print through the device
    // are gone.
    widgets::setPrintDeviceProvider({});
}

TEST_F(PreviewOnScreen, BirthdayReminderListAndItsPreview) {
    const char* out = std::getenv("PREVIEW_SCREENSHOTS");
    const fs::path shots = out ? fs::path(out) : startDir();
    {
        rt::sql::UnitOfWork unit(tx);
        ASSERT_EQ(tx.execute("update reminder_setting set switch_1 = 't', threshold_1 = 3650000"), 0);  // every day
        // The birthdays include 29 February, 31 December and 1 January, dates where reckoning the
        // next birthday can go wrong. All three members must be listed.
        ASSERT_EQ(tx.execute("insert into member_card (会员卡号, 会员姓名, 卡类型, 卡余额, 会员生日, 联系电话) values "
                             "('M001', '张三', '金卡', 1288000, '1980-02-29', '13800000001'),"
                             "('M002', '李四', '银卡', 50000, '1975-12-31', '13800000002'),"
                             "('M003', '王五', '金卡', 0, '1990-01-01', '13800000003')"), 0);
        // Committed before the reminder window opens, as the window reads the rows while opening.
        ASSERT_EQ(unit.commit(), 0);
    }
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        // Both sets of classes are needed: the reminder window comes from one, and the print tool
        // it opens from the other.
        printing::registerClasses();
        reminders::registerClasses();
        auto w = rt::open<reminders::w_member_birthday_tixing>("w_member_birthday_tixing");
        ASSERT_TRUE(w);
        pump(qapp());
        // The test does not retrieve anything itself, so the three rows come from the window's own
        // opening.
        EXPECT_EQ(w->dw_1->RowCount(), 3);
        QWidget* widget = front.renderer().widgetOf(*w);
        ASSERT_NE(widget, nullptr);
        widget->window()->resize(1100, 700);
        pump(qapp());
        EXPECT_TRUE(widget->window()->grab().toImage().save(QString::fromStdString((shots / "reminder_list.png").string()), "PNG"));

        // The reminder prints through the report layout tool, under the reminder's own title.
        rt::user::click(*w->cb_保存);
        pump(qapp());
        rt::Window* p = rt::app().findWindow("w_printtool");
        ASSERT_NE(p, nullptr);
        QWidget* pw = front.renderer().widgetOf(*p);
        ASSERT_NE(pw, nullptr);
        pw->window()->resize(1100, 800);
        pump(qapp());
        EXPECT_TRUE(pw->window()->grab().toImage().save(QString::fromStdString((shots / "reminder_preview.png").string()), "PNG"));
        // The print tool is closed before the reminder window that opened it, and both while the
        // front end still exists.
        rt::close(*p);
        rt::close(*w);
    }
}

}  // namespace
