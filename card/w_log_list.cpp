/*
 * Builds a log window from the class name, caption and data object that a derived class passes in.
 * Opening it retrieves the list, cb_1 hands dw_1 to the condition query, and a click makes the
 * clicked row the current one. None of the handlers set here updates the database.
 */
#include "card/w_log_list.h"

#include "card/card_definitions.h"
#include "corefun/globals.h"
#include "runtime/core/system.h"
#include "widgets/grid_behaviour.h"
#include "widgets/w_banner_window.h"
#include "widgets/w_grid_list.h"

namespace card {

w_log_list::w_log_list(const char* cls, const char* caption, const char* dataObject) {
    declareClass(cls);
    // Runs before dw_1 is given its data object by name further down, so the definitions are
    // registered by then.
    registerCardDefinitions();
    setTitle(caption);
    setWindowType(rt::WindowType::Popup);
    setWidth(3200);
    setHeight(1800);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("查询");
    cb_1->move(2300, 1600);
    cb_1->resize(380, 110);
    cb_关闭 = add<rt::CommandButton>("cb_关闭");
    cb_关闭->setText("关闭");
    cb_关闭->move(2740, 1600);
    cb_关闭->resize(380, 110);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setVisible(false);
    cb_取销 = add<rt::CommandButton>("cb_取销");
    cb_取销->setVisible(false);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText(caption);
    st_3->setWeight(700);
    st_3->move(60, 40);
    st_3->setBackColor(rt::rgb(255, 255, 255));  // on the white band of the title area
    st_3->resize(1500, 100);
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName(widgets::kBannerPicture);
    // The picture covers 2900 to 3200, the full window width; the band r_1 ends at 3000, so the
    // two overlap by 100 and leave no gap.
    p_1->move(2900, 0);
    p_1->resize(300, 180);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->resize(3200, 190);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->resize(3000, 180);
    cb_查找 = add<rt::CommandButton>("cb_查找");
    cb_查找->setVisible(false);
    dw_上级部门 = add<rt::dw::DataWindow>("dw_上级部门");
    dw_上级部门->setVisible(false);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->SetDataObject(dataObject);
    dw_1->move(40, 220);
    dw_1->resize(3100, 1340);
    on("open", [this](rt::EventArgs&) {
        // The transaction has to be set before Retrieve(), which reads through it.
        dw_1->SetTransObject(&corefun::sqlca());
        dw_1->Retrieve();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        widgets::conditionQuery(*dw_1);
        return 0L;
    });
    cb_关闭->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        // Argument 2 is the clicked row; 0, as on a heading, leaves the current row as it is.
        if (a.argLong(2) > 0) dw_1->SetRow(a.argLong(2));
        return 0L;
    });
    widgets::tellColumnFormatOnItemError(*dw_1);
}

}  // namespace card
