// The report layout tool, its ruled table in page preview and the printer dialog on the Qt front end, shown
// offscreen over the booking list and saved as pictures (PRINT_SCREENSHOTS names the folder, else the
// test's folder).
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "corefun/globals.h"
#include "corefun/window_utils.h"
#include "database/database.h"
#include "printing/registration.h"
#include "toolbar/registration.h"
#include "printing/w_dw_prnpreview.h"
#include "printing/printer_system.h"
#include "printing/w_printer.h"
#include "printing/w_printtool.h"
#include "runtime/core/core.h"
#include "runtime/core/user.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "search/registration.h"
#include "tableservice/reservations_registration.h"
#include "tableservice/w_customer_due_manage.h"
#include "tests/common/db_checks.h"
#include "tests/common/offscreen_app.h"

namespace {

namespace fs = std::filesystem;

// Lets pending layout and painting finish, then grabs the top-level window that holds the widget,
// so the picture shows the whole window. A missing widget or an empty image ends this helper, not
// the calling test.
void save(QApplication& qapp, rt::qt::QtFrontEnd& front, rt::Window& w, const std::string& file) {
    for (int i = 0; i < 20; ++i) qapp.processEvents();
    QWidget* widget = front.renderer().widgetOf(w);
    ASSERT_NE(widget, nullptr);
    QImage shot = widget->window()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(file), "PNG")) << file;
}

TEST(PrintToolsOnScreen, LayoutToolPreviewAndPrinterDialogAreShown) {
    testqt::OffscreenApp qapp;
    const fs::path old = fs::current_path();
    const char* out = std::getenv("PRINT_SCREENSHOTS");
    const fs::path shots = out ? fs::path(out) : old;
    // The process id keeps runs at the same time apart, and anything left under the same name is
    // removed before the folder is made.
    const fs::path dir = fs::temp_directory_path() / ("md_print_shots_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    std::string error;
    const std::string db = (dir / "mealdesk.db").string();
    ASSERT_TRUE(db::createDatabase(db, false, &error)) << error;
    // Twelve bookings with distinct guests and codes, from 宾客1 with A101 to 宾客12 with A112, all
    // for the same evening. They are written before the transaction connects and the list opens.
    for (int i = 1; i <= 12; ++i)
        dbchecks::exec(db, "insert into reservation (bkxm, \"联系方式\", \"预定规格\", spbh, \"开始时间\", \"结束时间\", \"标志\") "
                           "values (?, '13900000000', '大厅', ?, '2027-01-05 18:00:00', '2027-01-05 20:00:00', '0')",
                       {rt::Value("宾客" + std::to_string(i)), rt::Value("A" + std::to_string(100 + i))});
    // Declared outside the block below so that it outlives the application and the windows that
    // use it through the shared SQLCA pointer.
    rt::sql::Transaction tx;
    tx.Database = db;
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    corefun::setSQLCA(&tx);
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        search::registerClasses();
        tableservice::registerReservationClasses();
        toolbar::registerClasses();
        printing::registerPrintToolClasses();
        // One printer on the print service, its default.
        printing::PrinterSystem printers;
        // A single printer that is also the default gives the dialogs the same choice on any
        // machine, whatever printers it has.
        printers.printers = [] { return std::vector<printing::PrinterDevice>{{"Office", "Generic PostScript", "Back office"}}; };
        printers.systemDefault = [] { return std::string("Office"); };
        printing::setPrinterSystem(std::move(printers));
        auto list = rt::open<tableservice::w_customer_due_manage>("w_customer_due_manage");
        ASSERT_TRUE(list);
        corefun::str_printtool p;
        // A pointer to the list's own DataWindow, not a copy of its rows, so the list stays open
        // until the tool and the preview are closed.
        p.report = list->dw_1;
        p.title = "预定一览表";
        p.subtitle = "today";
        p.footer = "todaypage";
        p.row_numbers = true;
        rt::openWithParm("w_printtool", rt::Parm::any(p));
        auto* t = dynamic_cast<printing::w_printtool*>(application.findWindow("w_printtool"));
        ASSERT_NE(t, nullptr);
        save(qapp, front, *t, (shots / "printtool_chooser.png").string());
        // The pictures build on one another: this click turns the chooser into the ruled table,
        // and the tick on cbx_5 then shows that table in page preview. Changing the order changes
        // what each file shows.
        rt::user::click(*t->cb_4);
        save(qapp, front, *t, (shots / "printtool_ruled.png").string());
        rt::user::click(*t->cbx_5);
        save(qapp, front, *t, (shots / "printtool_preview.png").string());
        rt::user::click(*t->cb_7);
        // Runs the work the click posted before the dialog is looked up; if it is still not open,
        // the cast gives null and the assertion stops the test.
        application.processPosted();
        auto* d = dynamic_cast<printing::w_printer*>(application.findWindow("w_printer"));
        ASSERT_NE(d, nullptr);
        save(qapp, front, *d, (shots / "printer_dialog.png").string());
        // The same dialog is pictured twice, first as it opens and then with its margins page in
        // front.
        d->tab_print->selectTab(2);
        save(qapp, front, *d, (shots / "printer_dialog_margins.png").string());
        // The dialog goes first and then the tool that opened it, leaving just the list for the
        // preview.
        rt::close(*d);
        rt::close(*t);
        // The preview takes the DataWindow as a plain rt::Object pointer, hence the cast, whereas
        // the layout tool took a filled structure.
        rt::openWithParm("w_dw_prnpreview", rt::Parm(static_cast<rt::Object*>(list->dw_1)));
        application.processPosted();
        auto* preview = application.findWindow("w_dw_prnpreview");
        ASSERT_NE(preview, nullptr);
        save(qapp, front, *preview, (shots / "preview_scale_bar.png").string());
        rt::user::click(*dynamic_cast<printing::w_dw_prnpreview*>(preview)->cb_option);
        auto* options = application.findWindow("w_dw_prnpreview_printer");
        ASSERT_NE(options, nullptr);
        save(qapp, front, *options, (shots / "preview_printer_dialog.png").string());
        rt::close(*options);
        rt::close(*preview);
        rt::close(*list);
    }
    printing::setPrinterSystem({});
    // The shared pointer is cleared while tx still exists, because tx is destroyed when the test
    // returns and the pointer would then dangle.
    corefun::setSQLCA(nullptr);
    // The process leaves the temporary folder before it is deleted, so it is never left standing
    // in a directory that no longer exists.
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
