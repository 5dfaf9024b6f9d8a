/*
 * Shows the operation_log table in a list that cannot be typed into, and empties the table on
 * request. The constructor registers the list's definition, lays out the controls and wires the
 * events; opening the window binds dw_1 to the shared transaction and retrieves it. The clear
 * button leads to clearLog, which deletes, rereads the list and writes one new line inside a
 * single unit of work, so that a failure at any of the database writes undoes them together.
 */
#include "sysadmin/w_see_howdo.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "runtime/dw/library.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "widgets/grid_behaviour.h"
#include "widgets/w_banner_window.h"

namespace sysadmin {

namespace {

// The select must return its columns in the order of the table's column entries, since id=1 to
// id=3 in the detail band refer to them by position. Sorting by id after the time settles the
// order of lines written at the same moment. A tabsequence of 0 keeps each column out of editing.
// Header texts and detail columns share x and width so that they line up: the first ends at 409
// and the next starts at 420.
constexpr const char* kLogList = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=char(20) updatewhereclause=no name=操作员 dbname="operation_log.操作员" )
 column=(type=datetime updatewhereclause=no name=操作时间 dbname="operation_log.操作时间" )
 column=(type=char(200) updatewhereclause=no name=操作内容 dbname="operation_log.操作内容" )
 retrieve="select 操作员, 操作时间, 操作内容 from operation_log order by 操作时间 desc, id desc" )
text(band=header alignment="2" text="操作员" border="6" color="33554432" x="9" y="4" height="64" width="400" name=操作员_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="操作时间" border="6" color="33554432" x="420" y="4" height="64" width="700" name=操作时间_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="操作内容" border="6" color="33554432" x="1130" y="4" height="64" width="1200" name=操作内容_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="33554432" x="9" y="4" height="68" width="400" name=操作员 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=0 border="0" color="33554432" x="420" y="4" height="68" width="700" format="yyyy-mm-dd hh:mm:ss" name=操作时间 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=0 border="0" color="33554432" x="1130" y="4" height="68" width="1200" name=操作内容 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

}  // namespace

w_see_howdo::w_see_howdo() {
    declareClass("w_see_howdo");
    // Registered once and found again when the window is next created; this has to come before
    // SetDataObject below, which names the definition.
    if (!rt::dw::findDefinition("d_see_howdo")) rt::dw::registerDefinition("d_see_howdo", kLogList);
    setTitle("系统日志");
    resize(2600, 1900);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("清除日志");
    cb_1->move(1600, 1700);
    cb_1->resize(360, 100);
    cb_close = add<rt::CommandButton>("cb_关闭");
    cb_close->setText("关闭");
    cb_close->move(2040, 1700);
    cb_close->resize(360, 100);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("系统操作日志");
    st_1->move(60, 1720);
    st_1->resize(800, 72);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText("系统日志");
    st_3->move(60, 60);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band of the title area
    st_3->resize(1200, 90);
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName(widgets::kBannerPicture);
    p_1->move(2100, 0);
    p_1->resize(500, 200);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(0, 190);
    gb_2->resize(2600, 20);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->move(0, 0);
    r_1->resize(2200, 200);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(60, 260);
    dw_1->resize(2480, 1380);
    dw_1->SetDataObject("d_see_howdo");

    on("open", [this](rt::EventArgs&) {
        dw_1->SetTransObject(corefun::SQLCA());
        dw_1->Retrieve();
        return 0L;
    });
    // Lets other code refresh the list by raising this event on it, without binding the
    // transaction again.
    dw_1->on("ue_retrieve", [this](rt::EventArgs&) {
        dw_1->Retrieve();
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        // A click that hit no row, or any click on an empty list, fails this range check and
        // leaves the current row as it was.
        if (row >= 1 && row <= dw_1->RowCount()) dw_1->SetRow(row);
        return 0L;
    });
    widgets::tellColumnFormatOnItemError(*dw_1);
    cb_1->on("clicked", [this](rt::EventArgs&) {
        clearLog();
        return 0L;
    });
    cb_close->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_see_howdo::clearLog() {
    rt::sql::Transaction& tx = corefun::sqlca();
    // The old lines go and the line of who cleared them comes, together. The list is read between the two,
    // so it shows the emptied log; the operator's line shows once the window is opened again.
    rt::sql::UnitOfWork unit(tx);
    // Only -1 counts as failure. If the unit did not open, the delete is skipped and the failure
    // branch below takes over.
    bool done = unit.ok() && tx.execute("delete from operation_log") != -1;
    if (done) {
        dw_1->SetTransObject(&tx);
        dw_1->Retrieve();
        // The operator's name is bound as a parameter, so quotes in it cannot break the statement,
        // and getdate() takes the time from the database server. Commit is reached only if the
        // insert worked, and done stays true only if commit returns 0.
        done = tx.execute("insert into operation_log (操作员, 操作时间, 操作内容) values (?, getdate(), '清除日志')",
                          {rt::Value(corefun::globals().gs_operator_name)}) != -1 &&
               unit.commit() == 0;
    }
    if (!done) {
        corefun::failUnit(unit, "清除日志", "清除日志发生错误,错误原因:");
        // The list may already show the emptied log from the read inside the unit; reading again
        // after the rollback brings the kept lines back.
        dw_1->Retrieve();
        return;
    }
    rt::messageBox("清除日志", "清除日志完毕", rt::Icon::Information, rt::Buttons::OK, 1);
}

}  // namespace sysadmin
