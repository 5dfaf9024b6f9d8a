/*
 * Builds a sample main window: a toolbar made from the window's menu, two grids with a draggable
 * split bar between them, and a status bar. The constructor only creates and places the controls
 * and wires events; the open event then fills the bars, attaches the grids to the split bar and
 * creates the menu painter. Toolbar, status bar and painter are created by class name and driven
 * by triggering functions by name, so a misspelt name is not caught when compiling. Each resize
 * lays the controls out again.
 */
#include "search/w_toolbar.h"

#include <vector>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "widgets/us_statusbar_panel.h"

namespace search {

namespace {

// Gives null when the class yields no object or one that is not a control. The members set from it
// may thus be null, which call and layout both allow for.
rt::Control* placeByClass(rt::Window& w, const char* cls, const char* name) {
    auto c = std::dynamic_pointer_cast<rt::Control>(rt::createObject(cls));
    return c ? w.adopt(std::move(c), name) : nullptr;
}

// A null or no longer valid object is skipped silently. The draw and measure events rely on this,
// since they may come before the open event has created the painter.
void call(rt::Object* o, const char* function, rt::EventArgs args = {}) {
    if (o && o->isValid()) o->triggerEvent(function, std::move(args));
}

}  // namespace

w_toolbar::w_toolbar() {
    declareClass("w_toolbar");
    setTitle("工具栏示例");
    setResizable(true);
    // Wide enough for the frame menu's toolbar buttons, which the window is never made narrower than.
    setWidth(3840);
    setHeight(2000);
    // Kept in a member because openSequence also hands it to the toolbar as the source of its
    // buttons.
    menu_ = rt::createObject<rt::Menu>("m_main");
    setMenu(menu_);

    st_spliter_m = add<uo_pfc_splitbar>("st_spliter_m");
    dw_2 = add<rt::dw::DataWindow>("dw_2");
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    uo_statusbar_driver = placeByClass(*this, "uo_pfc_statusbar", "uo_statusbar_driver");
    uo_toolbar_driver = placeByClass(*this, "uo_toolbar", "uo_toolbar_driver");
    // The design: dw_1 on the left, the bar, dw_2 on the right, under the toolbar.
    dw_1->move(0, 200);
    dw_1->resize(1000, 1500);
    st_spliter_m->move(1000, 200);
    st_spliter_m->resize(25, 1500);
    dw_2->move(1025, 200);
    dw_2->resize(1900, 1500);
    for (rt::dw::DataWindow* dw : {dw_1, dw_2}) dw->setBorder(1);

    on("open", [this](rt::EventArgs&) {
        openSequence();
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    on("ue_drawitem", [this](rt::EventArgs& a) {
        call(inv_menu_painter.get(), "of_draw_item", a);
        return 0L;
    });
    on("ue_measureitem", [this](rt::EventArgs& a) {
        call(inv_menu_painter.get(), "of_measure_item", a);
        return 0L;
    });
    on("wf_set_status_text", [this](rt::EventArgs& a) {
        wf_set_status_text(a.argString(0));
        return 0L;
    });
    on("wf_test_message", [this](rt::EventArgs&) {
        wf_test_message();
        return 0L;
    });
    on("wf_close", [this](rt::EventArgs&) {
        wf_close();
        return 0L;
    });
}

void w_toolbar::wf_close() { rt::app().close(*this); }

void w_toolbar::wf_test_message() { rt::messageBox("", "呵呵"); }

void w_toolbar::wf_set_status_text(const std::string& text) {
    call(uo_statusbar_driver, "of_set_text", {rt::Value(1), rt::Value(text)});
}

void w_toolbar::openSequence() {
    // The caption position is set before the buttons are built, and the layout is refreshed once
    // they exist.
    call(uo_toolbar_driver, "of_set_caption_position", {rt::Value("bottom")});
    rt::EventArgs build;
    build.object = menu_;
    call(uo_toolbar_driver, "of_build_from_menu", build);
    call(uo_toolbar_driver, "of_refresh_layout");

    struct Panel {
        int width;
        const char* picture;
        const char* text;
        int alignment;
        bool bold;
    };
    const Panel panels[] = {{330, "pics/info.bmp", "", 0, false},
                            {240, "pics/dept.bmp", "登录时间：ghghgh", 2, false},
                            {200, "pics/user2.bmp", "登录用户：dfgfg", 2, true}};
    std::vector<widgets::us_statusbar_panel> records;
    for (const Panel& p : panels) {
        widgets::us_statusbar_panel r;
        r.width = rt::Decimal(static_cast<long long>(p.width));
        r.picture_name = p.picture;
        r.text = p.text;
        r.font.face_name = "Tahoma";
        r.font.size = 9;
        r.font.alignment = p.alignment;
        r.font.bold = p.bold;
        records.push_back(r);
    }
    rt::EventArgs add;
    add.extra = records;
    call(uo_statusbar_driver, "of_add_panels", add);
    wf_set_status_text("Ready..");

    // The grid left of the bar is attached with side 1 and the one to its right with side 2.
    st_spliter_m->of_attach(dw_1, rt::Value(1L));
    st_spliter_m->of_attach(dw_2, rt::Value(2L));

    inv_menu_painter = rt::createObject("nvo_supermenu_class");
    // The painter is given a shared reference to this window, which is taken from the
    // application's list of open windows because only the bare pointer is at hand here.
    rt::EventArgs attach;
    for (const auto& w : rt::app().openWindows())
        if (w.get() == this) attach.object = w;
    attach.values = {rt::Value(5)};  // the painter's style
    call(inv_menu_painter.get(), "of_attach_frame", attach);
    const char* icons[][3] = {{"BYID", "m_add", "pics/新建.ICO"},
                              {"BYID", "m_adm", "pics/保存.ICO"},
                              {"byid", "m_prn", "pics/打印.ICO"},
                              {"byid", "m_del", "pics/剪切.ICO"}};
    for (const auto& i : icons)
        call(inv_menu_painter.get(), "of_set_item_icon", {rt::Value(i[0]), rt::Value(i[1]), rt::Value(i[2])});
}

// The order matters: both bars settle first, since the grids start at the toolbar's height and end
// at the status bar's top. dw_2 takes the width that is left: 3840 wide with dw_2 at 1025 gives
// 3840 - 1025 - 50 = 2765. The bar then copies the place and height of dw_1.
void w_toolbar::layout() {
    if (!uo_toolbar_driver || !uo_statusbar_driver) return;
    uo_toolbar_driver->setWidth(width() - 20);
    call(uo_toolbar_driver, "of_resize_layout");
    call(uo_statusbar_driver, "of_resize");
    dw_1->setY(uo_toolbar_driver->height());
    dw_2->setY(uo_toolbar_driver->height());
    dw_1->setHeight(uo_statusbar_driver->y() - dw_1->y());
    dw_2->setWidth(width() - dw_2->x() - 50);
    dw_2->setHeight(dw_1->height());
    st_spliter_m->setY(dw_1->y());
    st_spliter_m->setHeight(dw_1->height());
}

}  // namespace search
