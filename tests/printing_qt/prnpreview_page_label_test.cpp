// The preview with the scale bar on the Qt front end: its page label follows the sheet shown when the user
// pages with the buttons and with the wheel, and after the printer dialog's OK turned the report to
// landscape the label counts the landscape sheets.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "corefun/globals.h"
#include "database/database.h"
#include "printing/printer_system.h"
#include "printing/registration.h"
#include "printing/w_dw_prnpreview.h"
#include "printing/w_dw_prnpreview_printer.h"
#include "runtime/core/core.h"
#include "runtime/dw/library.h"
#include "runtime/dw/present_view.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "toolbar/registration.h"
#include "tests/common/qt_database_test.h"

namespace {

namespace fs = std::filesystem;

// One narrow text column, so turning the sheet changes how many rows fit on it but leaves no
// columns to wrap. 120 detail rows of height 84 make 10080 units, enough for several sheets.
// Orientation starts at 2, and the dialog later has to change it to 1.
const char* kLabelList = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=1 print.orientation=2 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes key=yes name=dh dbname="checkout.单号" )
 retrieve="select 单号 from checkout order by 单号" )
text(band=header alignment="2" text="No" border="0" color="0" x="9" y="8" height="64" width="450" name=dh_t font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="0" x="9" y="4" height="72" width="450" name=dh font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The constructor binds d_label_checkouts by name, so that definition has to be registered before
// the window is made.
class LabelListWindow : public rt::Window {
public:
    LabelListWindow() {
        declareClass("w_label_list");
        resize(2400, 1200);
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->move(20, 20);
        dw_1->resize(2300, 1000);
        dw_1->SetDataObject("d_label_checkouts");
    }
    rt::dw::DataWindow* dw_1;
};

// Posted runtime work and Qt events feed each other: the first passes drain Qt, processPosted runs
// what the handlers queued, and the last passes deliver the Qt events that work raised. The label
// is read after this, not straight after a click.
void settleLabel(QApplication& qapp) {
    for (int i = 0; i < 20; ++i) qapp.processEvents();
    rt::app().processPosted();
    for (int i = 0; i < 5; ++i) qapp.processEvents();
}

// Sends a real Qt press and release to the centre of the widget, so the front end's own event path
// is tested. A failed assertion here leaves this helper alone; the test itself goes on.
void clickWidget(rt::qt::QtFrontEnd& front, const rt::Object& o) {
    QWidget* w = front.renderer().widgetOf(o);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// An angle delta of -120 is one notch of a standard wheel, turned towards the user. sendEvent
// delivers it before returning, so the event can live on the stack.
void wheelDown(QWidget* w) {
    const QPoint at = w->rect().center();
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

// Over the schema and built-in rows alone.
class PreviewPageLabel : public QtDatabaseTest {
protected:
    // Retrieve below expects exactly the 120 checkouts the test inserts, so other rows in the
    // table would break the count.
    bool demoData() const override { return false; }
};

TEST_F(PreviewPageLabel, FollowsTheSheetShownAndTheOrientationTheDialogChose) {
    rt::dw::registerDefinition("d_label_checkouts", kLabelList);
    printing::PrinterSystem one;
    one.printers = [] {
        return std::optional<std::vector<printing::PrinterDevice>>(std::vector<printing::PrinterDevice>{{"P1", "PDF", "desk"}});
    };
    one.systemDefault = [] { return std::string("P1"); };
    printing::setPrinterSystem(std::move(one));
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        printing::registerPrintToolClasses();
        toolbar::registerClasses();  // the preview's notice while it loads
        {
            rt::sql::UnitOfWork unit(tx);
            // The recursive select counts from 1 to 120 and gives B0001 to B0120. The zero padding
            // makes the text order of the numbers their numeric order.
            ASSERT_EQ(tx.execute("insert into checkout (单号, 结账时间, 实收金额) "
                                 "with recursive n(i) as (select 1 union all select i + 1 from n where i < 120) "
                                 "select printf('B%04d', i), '2024-03-05 10:00:00', 10000 from n"), 0);
            ASSERT_EQ(unit.commit(), 0);
        }
        auto list = std::make_shared<LabelListWindow>();
        rt::app().openObject(list);
        list->dw_1->SetTransObject(&tx);
        ASSERT_EQ(list->dw_1->Retrieve(), 120);
        rt::openWithParm("w_dw_prnpreview", rt::Parm(static_cast<rt::Object*>(list->dw_1)));
        settleLabel(qapp());
        auto* p = dynamic_cast<printing::w_dw_prnpreview*>(rt::app().findWindow("w_dw_prnpreview"));
        ASSERT_NE(p, nullptr);
        // atol gives 0 for text that is not a number, so a failed evaluate is caught by the next
        // check too.
        const long portrait = std::atol(p->dw_print->Describe("evaluate('pagecount()',1)").c_str());
        ASSERT_GE(portrait, 3) << "the list needs three sheets or more";
        // The part of the label after the sheet number. With 4 sheets it is "页（共4页）", and the
        // first label reads "第1页（共4页）".
        const std::string of = "页（共" + std::to_string(portrait) + "页）";
        EXPECT_EQ(p->st_page->text(), "第1" + of);

        // The buttons, then the wheel over the sheet: the label shows the sheet shown.
        clickWidget(front, *p->cb_next);
        settleLabel(qapp());
        EXPECT_EQ(p->st_page->text(), "第2" + of);
        QWidget* sheet = front.renderer().widgetOf(*p->dw_print);
        ASSERT_NE(sheet, nullptr);
        // One notch moves one sheet, from 2 to 3, which is why at least three sheets are required
        // above.
        wheelDown(sheet);
        settleLabel(qapp());
        EXPECT_EQ(p->st_page->text(), "第3" + of);
        clickWidget(front, *p->cb_prior);
        settleLabel(qapp());
        EXPECT_EQ(p->st_page->text(), "第2" + of);

        // Landscape chosen in the printer dialog: more, shorter sheets, and the label counts them.
        bool answered = false;
        // Set before the click that opens the dialog, so it can fire whether that click returns at
        // once or runs the dialog's own event loop. The assertion inside leaves only the lambda,
        // and answered then stays false.
        QTimer::singleShot(50, [&] {
            auto* d = dynamic_cast<printing::w_dw_prnpreview_printer*>(rt::app().findWindow("w_dw_prnpreview_printer"));
            ASSERT_NE(d, nullptr);
            clickWidget(front, *d->rb_l);
            clickWidget(front, *d->cb_1);
            answered = true;
        });
        clickWidget(front, *p->cb_option);
        // Waits at most 300 times 10 ms, about three seconds, and stops as soon as the dialog has
        // been answered.
        for (int i = 0; i < 300 && !answered; ++i) QTest::qWait(10);
        settleLabel(qapp());
        ASSERT_TRUE(answered);
        EXPECT_EQ(p->dw_print->Describe("DataWindow.Print.Orientation"), "1");
        const long landscape = std::atol(p->dw_print->Describe("evaluate('pagecount()',1)").c_str());
        EXPECT_GT(landscape, portrait);
        const std::string label = p->st_page->text();
        // Only the total is looked for; which sheet is shown after the new layout is left open.
        EXPECT_NE(label.find("页（共" + std::to_string(landscape) + "页）"), std::string::npos) << label;
        // The sheet on the screen is a landscape one.
        auto* grid = dynamic_cast<rt::qt::DataWindowWidget*>(sheet);
        ASSERT_NE(grid, nullptr);
        // The count held by the widget that draws the sheet has to agree with the one the
        // DataWindow evaluates.
        EXPECT_EQ(grid->presenter().printPageCount(), landscape);
        rt::close(*p);
        rt::close(*list);
    }
    // Done after the block, when the application and its front end are gone, so the one-printer
    // setup does not reach later tests.
    printing::setPrinterSystem({});
}

}  // namespace
