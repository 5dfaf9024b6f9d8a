/*
 * Shows one tip at a time from a fixed list and remembers the place between runs in the ini file.
 * Opening fills the list, reads the stored index and posts a click on cb_next, so the first tip
 * comes through the same path as the later ones. That click advances ii_tip_index, which counts
 * from 1 and names the tip on show; the click on cb_close writes it back together with the check
 * box.
 */
#include "toolbar/w_doyouknow.h"

#include <string>

#include "corefun/window_utils.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/ini.h"

namespace toolbar {

namespace {
constexpr const char* kIni = "setup.ini";
constexpr const char* kSection = "user";

// The stored index as the window reads it: a text that is no whole number gives 0.
long long storedIndex(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long long n = 0;
    bool digits = false;
    // The bound on n ends the loop after ten significant digits at the latest, so n stays within
    // 9999999999 and cannot overflow. Parsing stops at the first other character: "12abc" gives
    // 12, "abc" gives 0.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 1000000000; ++i) {
        n = n * 10 + (s[i] - '0');
        digits = true;
    }
    return digits ? (negative ? -n : n) : 0;
}
}  // namespace

// The leading line breaks push the text down, clear of the picture that lies over the top-left
// corner of mle_1.
std::string w_doyouknow::tipText(const std::string& tip) {
    return "\r\n\r\n\r\n\r\n\r\n\r\n    " + tip;
}

w_doyouknow::w_doyouknow() {
    declareClass("w_doyouknow");
    setTitle("每日一帖");
    setWindowType(rt::WindowType::Popup);
    setWidth(1900);
    setHeight(1100);

    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("您知道吗？");
    st_1->move(40, 30);
    st_1->resize(800, 80);
    cbx_1 = add<rt::CheckBox>("cbx_1");
    cbx_1->setText("启动时显示每日一帖");
    cbx_1->setTabOrder(30);
    cbx_1->move(40, 900);
    cbx_1->resize(900, 80);
    cb_close = add<rt::CommandButton>("cb_close");
    cb_close->setText("关闭");
    cb_close->setCancel(true);
    cb_close->setTabOrder(10);
    cb_close->move(1500, 890);
    cb_close->resize(300, 100);
    cb_next = add<rt::CommandButton>("cb_next");
    cb_next->setText("下一条");
    cb_next->setTabOrder(20);
    cb_next->move(1150, 890);
    cb_next->resize(300, 100);
    mle_1 = add<rt::MultiLineEdit>("mle_1");
    mle_1->setDisplayOnly(true);
    mle_1->move(40, 130);
    mle_1->resize(1760, 720);
    // Made after the tip text, so it lies in front of it where the open event places it.
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName("pics\\tip.bmp");
    p_1->resize(120, 120);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        p_1->move(mle_1->x() + 25, mle_1->y() + 25);
        is_tips = {
            "“会员管理”：您可以方便的帮你管理会员卡相关情况，包括会员卡的日常操作以及会员卡改密码，返利等。",
            "“消费管理”：您可以帮你管理日常的基本业务，包括开单，增加消费，并台，换台等。",
            "“商品管理”：帮你管理商品相关的信息包括商品基本信息，商品入库，商品出库，兑换商品设置等。",
            "“信息提醒”：可以帮你提醒你日常最需要了解的包括会员生日，卡到期时间，商品库存等",
            "“统计报表”：对商品销售以及会员卡消费生成各种报表，已帮助你的经营和管理。",
            "“基本资料”：这里是你第一次使用软件时必须设置的根据你的情况输入基本资料。",
            "“系统管理”：主要帮助用户对用户口令和密码的更改。",
            "“常用工具”：帮助拥护进行数据备份，恢复等日常操作意见一些日常用的小工具。",
            "熟练掌握快捷键可以使您事半功倍。",
        };
        if (rt::profileString(kIni, kSection, "doyouknow", "0") == "1") cbx_1->setChecked(true);
        ii_tip_index = storedIndex(rt::profileString(kIni, kSection, "dykshow", "0"));
        // The click advances before it shows: a stored 3 brings up tip 4, and a stored 9, the last
        // of the nine, starts again at 1.
        cb_next->postEvent("clicked");
        cb_close->setFocus();
        return 0L;
    });
    cb_next->on("clicked", [this](rt::EventArgs&) {
        const long long n = static_cast<long long>(is_tips.size());
        // A stored index outside the ring (a file edited by hand) starts the ring again.
        if (ii_tip_index >= n || ii_tip_index < 0) ii_tip_index = 1;
        else ++ii_tip_index;
        // The index counts from 1 and the vector from 0. With an empty list the index still
        // becomes 1, so the size test keeps the access in range.
        if (n > 0) mle_1->setText(tipText(is_tips[static_cast<std::size_t>(ii_tip_index - 1)]));
        return 0L;
    });
    cb_close->on("clicked", [this](rt::EventArgs&) {
        rt::setProfileString(kIni, kSection, "dykshow", std::to_string(ii_tip_index));
        rt::setProfileString(kIni, kSection, "doyouknow", cbx_1->checked() ? "1" : "0");
        // The title is copied before the close, and the frame is looked up afresh by it
        // afterwards; from the close on, the handler uses only this local copy and no member of
        // the window.
        const std::string frameTitle = [] {
            rt::Window* f = rt::app().findWindow("w_main");
            return f ? f->title() : std::string();
        }();
        rt::close(*this);
        if (!frameTitle.empty())
            if (rt::Window* f = rt::app().findWindowByTitle(frameTitle)) f->activate();
        return 0L;
    });
}

}  // namespace toolbar
