/*
 * Builds a window of fixed captions around one figure read from the database. The constructor
 * creates and places the controls and attaches the handlers, so nothing is read until the open
 * event fills the figure in. Closing has two ways in: Esc at the window, and the button's clicked
 * event, which Enter on the button also goes through.
 */
#include "sysadmin/w_about.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/graphic.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"

namespace sysadmin {

w_about::w_about() {
    declareClass("w_about");
    setTitle("关于软件");
    setWindowType(rt::WindowType::Response);
    resize(2000, 1300);
    // Labels share one left edge, width and height; a caller that needs another place or size
    // changes the returned control afterwards, as for st_8 and st_7.
    auto text = [this](const char* name, const char* caption, int y) {
        auto* s = add<rt::StaticText>(name);
        s->setText(caption);
        s->move(600, y);
        s->resize(1300, 72);
        return s;
    };
    st_10 = text("st_10", "本系统管理的餐台数：", 860);
    st_8 = text("st_8", "0", 860);
    st_8->move(1300, 860);
    st_8->resize(400, 72);
    shl_1 = text("shl_1", "软件开发及技术支持   禾川软件", 940);
    st_9 = text("st_9", "版权所有,保留一切权利。", 780);
    st_6 = text("st_6", "用户登录、权限、交班、备份与恢复", 620);
    st_5 = text("st_5", "会员卡、积分、商品与库存", 540);
    st_4 = text("st_4", "餐台管理、开单、结帐、预定", 460);
    st_3 = text("st_3", "功能：", 380);
    st_2 = text("st_2", "版本：V6.0", 300);
    st_1 = text("st_1", "禾川餐饮管理系统", 200);
    phl_1 = add<rt::Picture>("phl_1");
    phl_1->move(100, 900);
    phl_1->resize(400, 120);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(540, 140);
    gb_2->resize(1400, 900);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("确定");
    cb_1->move(1560, 1080);
    cb_1->resize(320, 100);
    p_2 = add<rt::Picture>("p_2");
    p_2->move(100, 200);
    p_2->resize(400, 400);
    st_7 = text("st_7", "谢谢使用", 1100);
    st_7->move(100, 1100);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(40, 60);
    gb_1->resize(1920, 1000);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->move(60, 160);
    r_1->resize(460, 460);

    // The count starts at 0, so without a transaction the label shows 0; a null result shows 0
    // too.
    on("open", [this](rt::EventArgs&) {
        rt::Value n = rt::Value(0L);
        if (rt::sql::Transaction* tx = corefun::SQLCA()) tx->selectInto("select count(*) from dining_table", {&n});
        st_8->setText(std::to_string(n.isNull() ? 0 : n.toLong()));
        return 0L;
    });
    on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEscape) return 0L;
        rt::close(*this);
        return 1L;
    });
    // Enter raises clicked instead of closing here, which keeps one closing path for key and
    // mouse.
    cb_1->on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEnter) return 0L;
        cb_1->triggerEvent("clicked");
        return 1L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

}  // namespace sysadmin
