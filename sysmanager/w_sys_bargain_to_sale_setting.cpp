/*
 * Lays out a window of three equal lists with their labels and buttons, all in the constructor,
 * and hooks up two events: opening centres the window and the close button closes it.
 */
#include "sysmanager/w_sys_bargain_to_sale_setting.h"

#include "corefun/window_utils.h"
#include "runtime/core/system.h"

namespace sysmanager {

w_sys_bargain_to_sale_setting::w_sys_bargain_to_sale_setting() {
    declareClass("w_sys_bargain_to_sale_setting");
    setTitle("消费项目与销售商品");
    resize(3000, 1900);
    int x = 60;
    for (auto** dw : {&dw_1, &dw_2, &dw_3}) {
        // The loop holds the address of the member pointer, so it can both pick the control's name
        // and fill in the member.
        const std::string n = dw == &dw_1 ? "dw_1" : dw == &dw_2 ? "dw_2" : "dw_3";
        *dw = add<rt::dw::DataWindow>(n);
        (*dw)->move(x, 200);
        (*dw)->resize(900, 1400);
        // Each step is the list's width of 900 plus a gap of 60, giving 60, 1020 and 1980; the
        // last list ends at 2880, inside the width of 3000.
        x += 960;
    }
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("消费项目");
    st_1->move(60, 100);
    st_1->resize(600, 72);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("销售商品");
    st_2->move(1020, 100);
    st_2->resize(600, 72);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("加入");
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setText("移除");
    cb_5 = add<rt::CommandButton>("cb_5");
    cb_5->setText("关闭");
    x = 1400;
    for (rt::CommandButton* b : {cb_3, cb_4, cb_5}) {
        b->move(x, 1680);
        b->resize(320, 100);
        x += 380;
    }
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_3 = add<rt::GroupBox>("gb_3");
    for (rt::GroupBox* g : {gb_1, gb_2, gb_3}) g->setVisible(false);
    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        return 0L;
    });
    cb_5->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

}  // namespace sysmanager
