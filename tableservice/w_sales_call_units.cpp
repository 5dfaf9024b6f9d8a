/*
 * Asks how many service units to add for one table and hands the number back when it closes. The
 * caller passes the table number in the message object's string parameter, and the open handler
 * puts it into the heading. OK checks the field and closes with the value, while Cancel closes
 * without one.
 */
#include "tableservice/w_sales_call_units.h"

#include "corefun/figure_meanings.h"
#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/format.h"

namespace tableservice {

w_sales_call_units::w_sales_call_units() {
    declareClass("w_sales_call_units");
    setWindowType(rt::WindowType::Response);
    setTitle("加钟");
    resize(1300, 600);

    st_1 = add<rt::StaticText>("st_1");
    st_1->move(40, 60);
    st_1->resize(1200, 72);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("加钟数量：");
    st_2->move(40, 188);
    st_2->resize(340, 72);
    em_1 = add<rt::EditMask>("em_1");
    em_1->setMask("#####", rt::EditMask::MaskType::Numeric);
    em_1->setText("1");
    em_1->setTabOrder(10);
    em_1->move(400, 180);
    em_1->resize(400, 88);
    // The caption repeats the label st_2 without its colon, so a refusal names the field as the
    // user sees it.
    corefun::giveMeaning(*em_1, corefun::Figure::ServiceUnits, "加钟数量");
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("确定");
    cb_1->setDefault(true);
    cb_1->setTabOrder(20);
    cb_1->move(500, 400);
    cb_1->resize(300, 100);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("取消");
    cb_2->setCancel(true);
    cb_2->setTabOrder(30);
    cb_2->move(880, 400);
    cb_2->resize(300, 100);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        st_1->setText("餐台 " + rt::message().stringParm + " 加钟");
        em_1->setFocus();
        // Selects the preset 1 so that typing replaces it: entering 3 gives 3, not 13 or 31.
        em_1->selectText(1, static_cast<int>(em_1->text().size()));
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        // When the check fails, the dialog stays open and nothing is returned to the caller.
        if (!corefun::fieldsPass({em_1})) return 0L;
        rt::closeWithReturn(*this, rt::Parm(rt::toDouble(em_1->text())));
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

}  // namespace tableservice
