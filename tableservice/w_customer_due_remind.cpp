/*
 * Lists the bookings of one table and leads on to opening its bill. The open event takes the table
 * number from the message and retrieves the list with it; execute(), reached by the button or F5,
 * then passes the current booking and the table to the follow-on window. The plain-bill button
 * passes the table number alone to a different window. In both cases this window closes first, so
 * what the next one needs is copied beforehand.
 */
#include "tableservice/w_customer_due_remind.h"

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "tableservice/board_link.h"
#include "tableservice/reservation_records.h"
#include "tableservice/table_ops_common.h"
#include "tableservice/w_customer_strart_table_due.h"
#include "runtime/sql/unit_of_work.h"
#include "widgets/w_banner_window.h"

namespace tableservice {

w_customer_due_remind::w_customer_due_remind() {
    declareClass("w_customer_due_remind");
    setTitle("预定提醒");
    setWindowType(rt::WindowType::Response);
    setCenter(true);
    setWidth(2800);
    setHeight(1400);

    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("关闭");
    cb_1->setCancel(true);
    cb_1->setTabOrder(40);
    cb_1->move(2300, 1200);
    cb_1->resize(400, 110);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(kDwTableBookings);
    dw_1->setTabOrder(10);
    dw_1->move(40, 220);
    dw_1->resize(2700, 940);
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("执行预定(F5)");
    cb_3->setTabOrder(20);
    cb_3->move(1300, 1200);
    cb_3->resize(450, 110);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("直接开单");
    cb_2->setTabOrder(30);
    cb_2->move(1800, 1200);
    cb_2->resize(450, 110);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText("该餐台的预定记录");
    st_3->setWeight(700);
    st_3->move(60, 50);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band of the title area
    st_3->resize(1500, 100);
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName(widgets::kBannerPicture);
    p_1->move(2500, 0);
    p_1->resize(300, 180);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(0, 0);
    gb_2->resize(2800, 190);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(20, 190);
    gb_1->resize(2760, 990);
    gb_4 = add<rt::GroupBox>("gb_4");
    gb_4->move(20, 1170);
    gb_4->resize(2760, 170);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->move(0, 0);
    r_1->resize(2600, 180);

    on("open", [this](rt::EventArgs&) {
        is_table_no = rt::message().stringParm;
        dw_1->SetTransObject(&sqlca());
        dw_1->Retrieve({rt::Value(is_table_no)});
        return 0L;
    });
    on("key", [this](rt::EventArgs& a) {
        // F5 acts like cb_3 and answers 1; other keys answer 0 and have no action here.
        if (a.argLong(0) != rt::KeyF5) return 0L;
        execute();
        return 1L;
    });
    on("resize", [this](rt::EventArgs&) {
        // Keeps the picture at the right edge and lets the band run 100 units under it: at width
        // 2800 with a picture 300 wide, p_1 starts at 2500 and r_1 is 2600 wide.
        p_1->setX(width() - p_1->width());
        r_1->setWidth(width() - p_1->width() + 100);
        gb_2->setWidth(width());
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        execute();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        // Copied before the close, so that the next call does not read a member of a closed
        // window.
        const std::string table = is_table_no;
        rt::close(*this);
        rt::openWithParm("w_customer_strart_table", rt::Parm(table));
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_customer_due_remind::execute() {
    // Takes over an entry still being typed in the list before the current row is read.
    dw_1->AcceptText();
    const long row = dw_1->GetRow();
    if (rt::messageBox("注意", kExecuteQuestion, rt::Icon::Question, rt::Buttons::YesNo) != 1) return;

    // The follow-on window takes this window's own table: a board refresh may have emptied the board's
    // selection meanwhile.
    const std::string table = is_table_no;
    // An empty list has no valid current row, so the range check sends that case to the opening
    // without a booking below.
    if (row > 0 && row <= dw_1->RowCount()) {
        // The booking goes with the bill it becomes, in the bill's unit of work: a cancelled bill keeps it.
        const rt::Value booking = dw_1->GetItem(row, "预定自编号");
        // The booking's key was read from dw_1 just above, since the list closes with the window.
        rt::close(*this);
        rt::openWithParm("w_customer_strart_table_due", rt::Parm::any(BookingToOpen{table, booking}));
        refreshBoardAsFiltered();
        return;
    }

    // No booking listed: nothing is executed, and the table keeps its state until the bill opened on it
    // takes it (a cancelled bill leaves it reserved).
    rt::close(*this);
    // The parameter is the bare table text here, not a BookingToOpen as in the branch above.
    rt::openWithParm("w_customer_strart_table_due", rt::Parm(table));
    refreshBoardAsFiltered();
}

}  // namespace tableservice
