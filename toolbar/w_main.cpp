#include "toolbar/w_main.h"

#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "runtime/sql/transaction.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/least_size.h"
#include "runtime/core/system.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/expression.h"
#include "runtime/dw/library.h"
#include "runtime/sys/ini.h"
#include "toolbar/operator_rights.h"
#include "toolbar/uo_pfc_statusbar.h"
#include "toolbar/w_main_splash.h"

namespace toolbar {

namespace {

constexpr const char* kRightsDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=long update=yes updatewhereclause=yes key=yes name=id dbname="user_right.id" )
 column=(type=char(20) update=yes updatewhereclause=yes name=u_id dbname="user_right.u_id" )
 column=(type=char(40) update=yes updatewhereclause=yes name=menu_name dbname="user_right.menu_name" )
 column=(type=char(60) update=yes updatewhereclause=yes name=item_name dbname="user_right.item_name" )
 column=(type=char(100) update=yes updatewhereclause=yes name=item_text dbname="user_right.item_text" )
 column=(type=char(4) update=yes updatewhereclause=yes name=abled dbname="user_right.abled" )
 retrieve="select id, u_id, menu_name, item_name, item_text, abled from user_right where u_id = :as_uid order by id" update="user_right" updatewhere=0 updatekeyinplace=no arguments=(("as_uid", string)) )
column(band=detail id=4 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="72" width="600" name=item_name edit.limit=60 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=5 alignment="0" tabsequence=20 border="0" color="33554432" x="620" y="4" height="72" width="600" name=item_text edit.limit=100 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=6 alignment="0" tabsequence=30 border="0" color="33554432" x="1230" y="4" height="72" width="100" name=abled edit.limit=4 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The menu-painter icons registered by item object name.
struct Icon {
    const char* mode;
    const char* item;
    const char* file;
};
constexpr Icon kIcons[] = {
    {"BYID", "m_add", "pics\\新建.ICO"},
    {"BYID", "m_adm", "pics\\保存.ICO"},
    {"byid", "m_prn", "pics\\打印.ICO"},
    {"byid", "m_del", "pics\\剪切.ICO"},
};

// A control of a class that another part of this library provides, placed by its class name.
rt::Control* placeByClass(rt::Window& w, const char* cls, const char* name) {
    auto c = std::dynamic_pointer_cast<rt::Control>(rt::createObject(cls));
    return c ? w.adopt(std::move(c), name) : nullptr;
}

}  // namespace

const std::vector<w_main::PanelSpec>& w_main::statusPanels() {
    static const std::vector<PanelSpec> panels = {
        {"", 240, "pics\\info.bmp", "Tahoma", 9, 0, false, false},
        {"软件开发及技术支持   禾川软件", 200, "pics\\dept.bmp", "Tahoma", 9, 2, false, false},
        {"禾川餐饮管理系统V6.0", 330, "pics\\user2.bmp", "Tahoma", 9, 2, true, false},
    };
    return panels;
}

void ensureRightsDefinition() {
    if (!rt::dw::findDefinition("dw_right")) rt::dw::registerDefinition("dw_right", kRightsDefinition);
}

void applyRights(rt::Menu& menu, const RightsRows& rights) {
    for (const auto& item : menu.items()) {
        item->setEnabled(rights.grants(item->text()));
        applyRights(*item, rights);
    }
}

void applyRights(rt::Menu& menu, rt::dw::Engine& rights) { applyRights(menu, RightsRows(rights)); }

w_main::w_main() {
    declareClass("w_main");
    setTitle("餐饮管理系统");
    setWindowType(rt::WindowType::MDIHelp);
    setWindowState(rt::WindowState::Maximized);
    setControlMenu(true);
    setMinBox(true);
    setMaxBox(true);
    setResizable(true);
    setWidth(4000);
    setHeight(2400);

    menu_ = rt::createObject<rt::Menu>("m_main");
    setMenu(menu_);
    uo_statusbar_driver = placeByClass(*this, "uo_pfc_statusbar", "uo_statusbar_driver");
    uo_toolbar_driver = placeByClass(*this, "uo_toolbar", "uo_toolbar_driver");

    on("open", [this](rt::EventArgs&) {
        // Made smaller than it was laid out for, its controls would be cut or covered.
        rt::setLeastSize(*this, width(), height());
        openSequence();
        return 0L;
    });
    on("resize", [this](rt::EventArgs&) {
        layout();
        return 0L;
    });
    on("closequery", [this](rt::EventArgs&) {
        int answer = rt::messageBox(kExitTitle, kExitQuestion, rt::Icon::Question, rt::Buttons::YesNo, 2);
        if (answer != 1) return 1L;
        // What the windows hold unsaved is asked for before anything closes; one kept open keeps the program.
        return wf_close_operator_windows(nullptr) ? 0L : 1L;
    });
    // The program ends with its frame: the windows still open besides it and its sheets (the tip of the day)
    // close with it.
    on("close", [this](rt::EventArgs&) {
        std::vector<rt::Ref<rt::Window>> others;
        for (const auto& w : rt::app().openWindows())
            if (w.get() != this && w->frame().get() != this) others.emplace_back(w.get());
        for (auto& w : others)
            if (w.isValid()) rt::close(*w.get());
        return 0L;
    });
    on("ue_drawitem", [this](rt::EventArgs& a) {
        if (inv_menu_painter) inv_menu_painter->triggerEvent("of_draw_item", a);
        return 0L;
    });
    on("ue_measureitem", [this](rt::EventArgs& a) {
        if (inv_menu_painter) inv_menu_painter->triggerEvent("of_measure_item", a);
        return 0L;
    });
    on("ue_close_frame", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // The navigation window: the splash, whose follow-on window brings the board forward.
    auto openNavigation = [](rt::EventArgs&) {
        rt::open("w_splash");
        return 0L;
    };
    on("ue_open_navigation", openNavigation);
    on("cb_opensplash", openNavigation);
    on("ue_hide_start_sheet", [](rt::EventArgs&) {
        if (rt::Window* sheet = rt::app().findWindow("w_main_splash")) sheet->setVisible(false);
        return 0L;
    });
    on("ue_reset_menu_name", [](rt::EventArgs&) { return 0L; });
    // Raised during the open; it has nothing to do.
    on("ue_gen_navigate", [](rt::EventArgs&) { return 0L; });
}

void w_main::callBar(rt::Control* bar, const char* function, rt::EventArgs args) {
    if (bar && bar->isValid()) bar->triggerEvent(function, std::move(args));
}

void w_main::wf_set_status(const std::string& text) {
    callBar(uo_statusbar_driver, "of_set_text", {rt::Value(1), rt::Value(text)});
}

void w_main::buildToolbar(const char* captionPosition, bool secondBuild) {
    callBar(uo_toolbar_driver, "of_set_caption_position", {rt::Value(captionPosition)});
    if (secondBuild) callBar(uo_toolbar_driver, "of_set_icon_size", {rt::Value(16)});
    rt::EventArgs build;
    build.object = menu_;
    callBar(uo_toolbar_driver, "of_build_from_menu", build);
    if (secondBuild) callBar(uo_toolbar_driver, "of_hide_bottom_line");
    callBar(uo_toolbar_driver, "of_refresh_layout");
}

void w_main::openSequence() {
    // The bars, the painter and the start-up sheet belong to other objects: a run-time error in them is
    // reported and the frame goes on, so that the operator's rights are always applied.
    try {
        buildToolbar("Buttom", false);
        // The bar takes its own panel records; fields not set keep the record's initial values.
        std::vector<us_statusbar_panel> records;
        for (const PanelSpec& p : statusPanels()) {
            us_statusbar_panel r;
            r.text = p.text;
            r.width = rt::Decimal(static_cast<long long>(p.width));
            r.picture_name = p.picture;
            r.font.face_name = p.faceName;
            r.font.size = p.size;
            r.font.alignment = p.alignment;
            r.font.bold = p.bold;
            r.font.underline = p.underline;
            records.push_back(r);
        }
        rt::EventArgs panels;
        panels.extra = records;
        callBar(uo_statusbar_driver, "of_add_panels", panels);
        wf_set_status("Ready..");
        triggerEvent("ue_gen_navigate");
        {
            inv_menu_painter = rt::createObject("nvo_supermenu_class");
            rt::EventArgs attach;
            for (const auto& w : rt::app().openWindows())
                if (w.get() == this) attach.object = w;
            attach.values = {rt::Value(4)};  // ii_option
            inv_menu_painter->triggerEvent("of_attach", attach);
            for (const Icon& i : kIcons)
                inv_menu_painter->triggerEvent("of_set_item_icon",
                                               {rt::Value(i.mode), rt::Value(i.item), rt::Value(i.file)});
        }
        // The table board.
        rt::openSheet("w_main_splash", *this, 0, rt::ArrangeOpen::Original);
    } catch (const rt::ScriptStop&) {
    }
    if (!wf_load_operator_rights()) return;
    buildToolbar("Button", true);
    // The tip of the day comes by itself only to an operator who may open it; others are not told.
    if (rt::profileString("setup.ini", "user", "doyouknow", "0") == "1" && operatorMayOpen("w_doyouknow", false))
        rt::open("w_doyouknow");
}

long retrieveOperatorRights(rt::dw::DataStore& into, const std::string& user) {
    ensureRightsDefinition();
    into.SetDataObject("dw_right");
    into.SetTransObject(corefun::SQLCA());
    return into.Retrieve({rt::Value(user)});
}

OperatorAdmission operatorAdmission(const std::string& user) {
    rt::Value flag = rt::Value(std::string());
    corefun::sqlca().selectInto("select qx from app_user where u_id = ?", {&flag}, {rt::Value(user)});
    if (!flag.isNull() && flag.toString() != "1") return OperatorAdmission::NoPermission;
    if (user == "sys") return OperatorAdmission::Admitted;
    rt::dw::DataStore rights;
    return retrieveOperatorRights(rights, user) >= 1 ? OperatorAdmission::Admitted : OperatorAdmission::NoRights;
}

bool w_main::wf_load_operator_rights() {
    const std::string& user = corefun::globals().g_operator.user_id;
    // Read for every operator: the board and the other ways to a function ask the same rows.
    const long rows = loadOperatorRights();
    if (user.empty() || user == "sys") return true;
    if (rows < 1) {
        rt::messageBox(kNoRightsTitle, kNoRights, rt::Icon::StopSign, rt::Buttons::OK, 1);
        rt::halt();
    }
    applyRights(*menu_, operatorRightsRows());
    return true;
}

void w_main::wf_apply_rights(rt::Menu& menu, rt::dw::Engine& rights) { applyRights(menu, rights); }

void w_main::wf_reapply_rights() {
    const std::string& user = corefun::globals().g_operator.user_id;
    if (user.empty() || user == "sys") menu_->forEach([](rt::Menu& m) { m.setEnabled(true); });
    if (!wf_load_operator_rights()) return;
    buildToolbar("Button", true);
    // The board is the new operator's too: its table menu's rights and the name in its banner.
    for (rt::Window* sheet : sheets())
        if (auto* board = dynamic_cast<w_main_splash*>(sheet)) board->wf_operator_changed();
}

bool w_main::wf_close_operator_windows(rt::Window* keep) {
    std::vector<rt::Ref<rt::Window>> open;
    for (const auto& w : rt::app().openWindows()) open.emplace_back(w.get());
    // Newest first: a window opened from another goes before its opener.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!it->isValid()) continue;
        rt::Window* w = it->get();
        if (w == this || w == keep || dynamic_cast<w_main_splash*>(w)) continue;
        if (!corefun::closeAsking(*w)) return false;
    }
    return true;
}

void w_main::layout() {
    if (uo_toolbar_driver) {
        uo_toolbar_driver->setWidth(width() - 20);
        callBar(uo_toolbar_driver, "of_resize_layout");
    }
    callBar(uo_statusbar_driver, "of_resize");
    if (rt::Control* mdi = control("mdi_1")) {
        const int top = uo_toolbar_driver ? uo_toolbar_driver->height() : 0;
        const int bottom = uo_statusbar_driver ? uo_statusbar_driver->height() : 0;
        mdi->move(0, top);
        mdi->resize(workSpaceWidth(), workSpaceHeight() - top - bottom);
    }
}

}  // namespace toolbar
