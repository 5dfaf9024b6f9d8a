#include "toolbar/w_diglog.h"

#include "runtime/core/application.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/format.h"
#include "toolbar/f_autocenter.h"
#include "widgets/w_banner_window.h"

namespace toolbar {

namespace {

widgets::uo_commandbutton* xpButton(rt::Window& w, const char* name, const char* caption, int x) {
    auto* b = w.add<widgets::uo_commandbutton>(name);
    // No icon goes on these buttons: the face is one caption area (an empty picture area showed as a
    // lighter left half).
    b->ii_show_picture = 0;
    b->setText(caption);
    b->move(x, 1620);
    b->resize(320, 100);
    return b;
}

}  // namespace

w_diglog::w_diglog() {
    declareClass("w_diglog");
    setTitle("查询");
    setWindowType(rt::WindowType::Popup);
    setResizable(true);
    setMaxBox(true);
    setWidth(3200);
    setHeight(1900);

    uo_cb_2 = xpButton(*this, "uo_cb_2", "关闭", 2800);
    uo_cb_3 = xpButton(*this, "uo_cb_3", "打印", 2440);
    uo_cb_1 = xpButton(*this, "uo_cb_1", "查询", 2080);
    uo_cb_1->setTabOrder(10);
    uo_cb_3->setTabOrder(20);
    uo_cb_2->setTabOrder(30);
    uo_1 = add<search::uo_date_sec>("uo_1");
    uo_1->setTabOrder(5);  // the period's fields first, then 查询, 打印 and 关闭
    uo_1->move(40, 200);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(40, 520);
    dw_1->resize(3100, 1060);
    dw_1->setBorder(1);
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText("查询条件");
    st_3->setWeight(700);
    st_3->move(60, 40);
    st_3->resize(1200, 100);
    p_1 = add<rt::Picture>("p_1");
    p_1->setPictureName(widgets::kBannerPicture);
    p_1->move(2900, 0);
    p_1->resize(300, 180);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(0, 0);
    gb_2->resize(3200, 190);
    r_1 = add<rt::Rectangle>("r_1");
    r_1->resize(3000, 180);
    r_1->setFillColor(536870912);  // transparent: a frame around the title
    r_1->setLineColor(rt::rgb(160, 160, 160));

    // The band follows the window's outer width; the grid and the buttons follow the workspace through the
    // resize service.
    auto layout = [this](const rt::Value& sizeType) {
        p_1->setX(width() - p_1->width());
        r_1->setWidth(width() - p_1->width() + 100);
        gb_2->setWidth(width());
        if (pfc_n_cst_resize* s = inv_resize_service())
            s->ue_resize(sizeType, rt::Value(workSpaceWidth()), rt::Value(workSpaceHeight()));
    };
    on("open", [this, layout](rt::EventArgs&) {
        // Made smaller than it was laid out for, its controls would be cut or covered.
        rt::setLeastSize(*this, width(), height());
        window_center(*this);
        of_init_dialog(true);
        if (pfc_n_cst_resize* s = inv_resize_service()) {
            // The designed content, not the window, is the base: dw_1 meets the right edge and uo_cb_1 sits
            // 20 units above the bottom from the first resize on.
            s->of_set_orig_size(rt::Value(dw_1->x() + dw_1->width()), rt::Value(uo_cb_1->y() + uo_cb_1->height() + 20));
            s->of_register_percent(dw_1, rt::Value(0), rt::Value(0), rt::Value(100), rt::Value(100));
            for (rt::Control* b : {static_cast<rt::Control*>(uo_cb_1), static_cast<rt::Control*>(uo_cb_2),
                                   static_cast<rt::Control*>(uo_cb_3)})
                s->of_register_percent(b, rt::Value(100), rt::Value(100), rt::Value(0), rt::Value(0));
        }
        // The first layout is the one a resize gives: the grid and the buttons flush from the start. The
        // resize event follows the open, so that a descendant's own resize handling (a control placed by
        // the moved buttons) lays out the first time too, after its own open has run.
        layout(rt::Value(0L));
        postEvent("resize", rt::EventArgs{rt::Value(0L), rt::Value(static_cast<long>(workSpaceWidth())),
                                          rt::Value(static_cast<long>(workSpaceHeight()))});
        return 0L;
    });
    on("close", [this](rt::EventArgs&) {
        of_init_dialog(false);
        return 0L;
    });
    on("resize", [layout](rt::EventArgs& a) {
        layout(a.arg(0));
        return 0L;
    });
    // The keys acted on here answer 1: the focused control does not act on them too (F4 in the period's
    // drop-down would open its list over the result). Enter answers 0: a field still takes its text first.
    on("key", [this](rt::EventArgs& a) {
        switch (a.argLong(0)) {
            case rt::KeyEscape: rt::close(*this); return 1L;
            case rt::KeyF4: uo_cb_1->triggerEvent("ue_button_click", {rt::Value(0L), rt::Value(0L), rt::Value(0L)}); return 1L;
            case rt::KeyF5: uo_cb_3->triggerEvent("ue_button_click", {rt::Value(0L), rt::Value(0L), rt::Value(0L)}); return 1L;
            case rt::KeyPageDown: dw_1->ScrollNextPage(); return 1L;
            case rt::KeyPageUp: dw_1->ScrollPriorPage(); return 1L;
            // Enter moves the focus on as Tab would, after this event (the key goes through the queue).
            case rt::KeyEnter: postEvent("ue_tab_forward"); break;
            default: break;
        }
        return 0L;
    });
    on("ue_tab_forward", [this](rt::EventArgs&) {
        focusNext();
        return 0L;
    });
    uo_cb_2->on("ue_button_click", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    dw_1->on("clicked", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(2));
        if (row == 0) return 0L;
        dw_1->SelectRow(0, false);
        dw_1->SelectRow(row, true);
        dw_1->SetRow(row);
        return 0L;
    });
    // The highlight a click put on a row follows the current row as the arrow and page keys move it.
    dw_1->on("rowfocuschanged", [this](rt::EventArgs& a) {
        const long row = static_cast<long>(a.argLong(0));
        if (row < 1 || dw_1->GetSelectedRow(0) < 1 || dw_1->IsSelected(row)) return 0L;
        dw_1->SelectRow(0, false);
        dw_1->SelectRow(row, true);
        return 0L;
    });
}

w_diglog::~w_diglog() = default;

void w_diglog::widen(int extra) {
    if (extra <= 0) return;
    setWidth(width() + extra);
    dw_1->setWidth(dw_1->width() + extra);
    gb_2->setWidth(gb_2->width() + extra);
    r_1->setWidth(r_1->width() + extra);
    for (rt::Control* c : {static_cast<rt::Control*>(uo_cb_1), static_cast<rt::Control*>(uo_cb_2),
                           static_cast<rt::Control*>(uo_cb_3), static_cast<rt::Control*>(p_1)})
        c->setX(c->x() + extra);
}

int w_diglog::of_init_dialog(std::optional<bool> on) {
    if (!on) return -1;
    if (*on) {
        if (inv_resize_service()) return 0;
        resize_ = std::make_shared<pfc_n_cst_resize>();
        resize_->of_set_orig_size(rt::Value(workSpaceWidth()), rt::Value(workSpaceHeight()));
        return 1;
    }
    if (!inv_resize_service()) return 0;
    resize_->destroy();
    resize_.reset();
    return 1;
}

}  // namespace toolbar
