// The filter window and a report dialog on the Qt front end, shown offscreen over the demo restaurant and
// saved as pictures (DIALOG_SCREENSHOTS names the folder, else the test's folder).
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/core/core.h"
#include "runtime/core/user.h"
#include "runtime/dw/library.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "search/registration.h"
#include "search/uo_date_sec.h"
#include "search/w_dw_filter.h"
#include "tests/common/offscreen_app.h"
#include "toolbar/w_diglog.h"

namespace {

namespace fs = std::filesystem;

// Puts two windows on an offscreen screen over a freshly created demo database, saves a picture of
// each and checks the filter that the second produces. Both windows show the grid defined here,
// which has to be registered under its name before they are constructed, because their
// constructors ask for it. The report dialog fetches its rows itself when it opens, through the
// shared transaction; the list is given its transaction by the test. The filter window then works
// on the list's grid, and its result is read back from there.
const char* kCheckouts = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=1 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes key=yes name=dh dbname="checkout.单号" )
 column=(type=char(20) updatewhereclause=yes name=ctbh dbname="checkout.餐台编号" )
 column=(type=datetime updatewhereclause=yes name=jzsj dbname="checkout.结账时间" )
 column=(type=decimal(2) updatewhereclause=yes name=ssje dbname="checkout.实收金额" )
 column=(type=char(20) updatewhereclause=yes name=czy dbname="checkout.操作员" )
 retrieve="select 单号, 餐台编号, 结账时间, 实收金额, 操作员 from checkout order by 单号" )
text(band=header alignment="2" text="单号" border="6" color="33554432" x="9" y="8" height="64" width="450" name=dh_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="餐台" border="6" color="33554432" x="468" y="8" height="64" width="300" name=ctbh_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="结账时间" border="6" color="33554432" x="777" y="8" height="64" width="650" name=jzsj_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="实收金额" border="6" color="33554432" x="1436" y="8" height="64" width="400" name=ssje_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="操作员" border="6" color="33554432" x="1845" y="8" height="64" width="350" name=czy_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="33554432" x="9" y="4" height="72" width="450" name=dh font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=0 border="0" color="33554432" x="468" y="4" height="72" width="300" name=ctbh font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=0 border="0" color="33554432" x="777" y="4" height="72" width="650" format="yyyy-mm-dd hh:mm" name=jzsj font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="1" tabsequence=0 border="0" color="33554432" x="1436" y="4" height="72" width="400" format="#,##0.00" name=ssje font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="0" tabsequence=0 border="0" color="33554432" x="1845" y="4" height="72" width="350" name=czy font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// A report dialog on the program's own dialog base: it fills the inherited heading and grid and
// adds nothing but the retrieval on opening.
class w_shot_report : public toolbar::w_diglog {
public:
    w_shot_report() {
        declareClass("w_shot_report");
        setTitle("结帐流水查询");
        st_3->setText("结帐流水查询");
        dw_1->SetDataObject("d_shot_checkouts");
        // The rows are fetched in the open event rather than in the constructor, so the shared
        // transaction is asked for at opening time. It must be set and connected by then, and the
        // grid must get it before Retrieve.
        on("open", [this](rt::EventArgs&) {
            dw_1->SetTransObject(&corefun::sqlca());
            dw_1->Retrieve();
            return 0L;
        });
    }
};

// The list the filter window is opened over. It has no open handler, so whoever opens it must set
// the transaction and retrieve, as the test does.
class ListWindow : public rt::Window {
public:
    ListWindow() {
        declareClass("w_shot_list");
        setTitle("结帐流水");
        resize(2400, 1200);
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->move(20, 20);
        dw_1->resize(2300, 1000);
        dw_1->SetDataObject("d_shot_checkouts");
    }
    // Set once from add in the constructor and never deleted here; use it only while the window
    // lives.
    rt::dw::DataWindow* dw_1;
};

// Saves the whole top-level window as a PNG. A failed ASSERT leaves this helper alone, not the
// test that called it, so the later steps still run.
void save(QApplication& qapp, rt::qt::QtFrontEnd& front, rt::Window& w, const std::string& file) {
    // Several turns of the event loop, because handling one posted event (a layout, say) can post
    // the next; a picture taken too early could miss some of it.
    for (int i = 0; i < 20; ++i) qapp.processEvents();
    QWidget* widget = front.renderer().widgetOf(w);
    ASSERT_NE(widget, nullptr);
    QImage shot = widget->window()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(file), "PNG")) << file;
}

TEST(DialogsOnScreen, FilterWindowAndReportDialogAreShown) {
    testqt::OffscreenApp qapp;

    const fs::path old = fs::current_path();
    const char* out = std::getenv("DIALOG_SCREENSHOTS");
    // The starting folder is remembered before the test moves into its temporary one; it is both
    // the default place for the pictures and the folder to return to.
    const fs::path shots = out ? fs::path(out) : old;
    // The process number keeps runs at the same time apart. A folder left by an earlier process
    // with the same number is removed first, so the database is created in an empty one.
    const fs::path dir = fs::temp_directory_path() / ("md_dialogs_qt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    std::string error;
    ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), true, &error)) << error;
    rt::sql::Transaction tx;
    tx.Database = (dir / "mealdesk.db").string();
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    // The shared transaction is now a pointer to the local tx, which is why it is set back to null
    // before tx is disconnected and goes out of scope.
    corefun::setSQLCA(&tx);
    rt::dw::registerDefinition("d_shot_checkouts", kCheckouts);
    {
        // The inner block ends the front end and then the application while the transaction is
        // still connected and the folder still exists.
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        search::registerClasses();

        auto report = std::make_shared<w_shot_report>();
        rt::app().openObject(report);
        save(qapp, front, *report, (shots / "report_dialog.png").string());
        rt::close(*report);

        auto list = std::make_shared<ListWindow>();
        rt::app().openObject(list);
        list->dw_1->SetTransObject(&tx);
        list->dw_1->Retrieve();
        // The filter window over the list, shown without waiting for it (it is a response window in use).
        auto filter = std::make_shared<search::w_dw_filter>();
        filter->setWindowType(rt::WindowType::Popup);
        // The list's grid travels as the opening parameter: the filter window gets its target from
        // it, so the list has to be open and filled first.
        rt::app().openObject(filter, rt::Parm(list->dw_1));
        auto& g = *filter->dw_1;
        // Each row is relation, field, comparison and value. The field codes carry one letter
        // before the column name: cczy comes out as czy, nssje as ssje.
        const char* rows[][4] = {{"and", "cczy", "like", "王"}, {"and", "nssje", ">=", "100"}};
        for (int r = 0; r < 2; ++r) {
            // Rows count from 1, hence r + 1. Nothing is inserted here, so the grid must already
            // have two rows when the window opens.
            g.SetItem(r + 1, "s_relation", rt::Value(rows[r][0]));
            g.SetItem(r + 1, "s_field", rt::Value(rows[r][1]));
            g.SetItem(r + 1, "s_compare", rt::Value(rows[r][2]));
            g.SetItem(r + 1, "s_value", rt::Value(rows[r][3]));
        }
        save(qapp, front, *filter, (shots / "filter_window.png").string());
        rt::user::click(*filter->cb_1);
        // The second condition comes out first. "like" on the text column becomes a Pos search
        // with the value in quotes, while 100 is compared with the numeric column unquoted.
        EXPECT_EQ(list->dw_1->Describe("datawindow.table.filter"), "ssje>=100 and Pos(czy, '王') > 0");
        rt::close(*list);
    }
    corefun::setSQLCA(nullptr);
    tx.disconnect();
    // Leave the temporary folder before deleting it, or the process would be left in a folder that
    // no longer exists.
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
