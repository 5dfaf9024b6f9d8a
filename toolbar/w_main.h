// The main frame: an MDI frame with the main menu, the toolbar built from that menu, the status bar, the
// start-up sheet (the table board) and the operator's menu rights.
//
// The toolbar (`uo_toolbar`), the status bar (`uo_pfc_statusbar`) and the menu painter
// (`nvo_supermenu_class`) are created by class name and driven through their functions as events by name,
// so the frame works (without them) before their classes exist. Toolbar: "of_set_caption_position"
// [text], "of_set_icon_size" [16], "of_build_from_menu" (object: the menu), "of_hide_bottom_line",
// "of_refresh_layout", "of_resize_layout". Status bar: "of_add_panels" (extra: the panel records),
// "of_set_text" [panel, text], "of_resize". Painter: "of_attach" (object: the frame, value: the option 4),
// "of_set_item_icon" [mode, item, file], "of_draw_item", "of_measure_item".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/menu.h"
#include "runtime/core/window.h"

namespace rt::dw {
class DataStore;
}

namespace rt::dw {
class Engine;
}

namespace toolbar {

class RightsRows;

// The rights walk of the frame, on its own: for each item of `menu` in order, enabled exactly when the
// first row of `rights` whose item_text equals the item's text has abled "1"; then the item's own items.
void applyRights(rt::Menu& menu, const RightsRows& rights);
void applyRights(rt::Menu& menu, rt::dw::Engine& rights);

// The grid definition of the rights rows of one user (argument: the user id), registered under "dw_right"
// once; the frame and the users' windows read the rights through it.
void ensureRightsDefinition();

// Reads the rights rows of `user` through "dw_right" into `into`: the rows read (below 1: none, or the read
// failed). The frame cannot run for an operator without them.
long retrieveOperatorRights(rt::dw::DataStore& into, const std::string& user);
// Whether `user` may become the operator of the running program: the one check of the login and the shift
// hand-over. Only a use permission of "1" or none lets him log in (a user who is not there, or whose flag
// cannot be read, has the empty text); and the frame runs for "sys" without rights rows, for anyone else
// only with some.
enum class OperatorAdmission { Admitted, NoPermission, NoRights };
OperatorAdmission operatorAdmission(const std::string& user);

class w_main : public rt::Window {
public:
    // One status-bar panel as the frame fills it (the fields of the bar's panel record that it sets).
    struct PanelSpec {
        std::string text;
        int width;
        std::string picture;
        std::string faceName;
        int size;       // points
        int alignment;  // 0 left, 2 centre
        bool bold;
        bool underline;
    };
    static const std::vector<PanelSpec>& statusPanels();

    w_main();

    rt::Control* uo_statusbar_driver = nullptr;  // nullptr while no status bar class is registered
    rt::Control* uo_toolbar_driver = nullptr;    // nullptr while no toolbar class is registered
    std::shared_ptr<rt::Object> inv_menu_painter;

    // Panel 1 of the status bar shows `text`.
    void wf_set_status(const std::string& text);
    // The rights walk over `menu` with the rows of `rights`.
    void wf_apply_rights(rt::Menu& menu, rt::dw::Engine& rights);
    // The operator's rights on the whole menu (skipped for "sys" and an empty user id). False when the
    // operator has no rights rows: the warning has been shown and the program is ended.
    bool wf_load_operator_rights();
    // After a change of operator: the new operator's rights, then the toolbar rebuilt from the menu.
    void wf_reapply_rights();
    // Before the operator changes or the program ends: every window open besides the frame, its board and
    // `keep` closes, newest first, each asking first for what it holds unsaved. False when one stays open
    // (those before it have closed): the change waits.
    bool wf_close_operator_windows(rt::Window* keep);

    rt::Menu& mainMenu() { return *menu_; }

private:
    void openSequence();
    void buildToolbar(const char* captionPosition, bool secondBuild);
    void layout();
    void callBar(rt::Control* bar, const char* function, rt::EventArgs args = {});

    std::shared_ptr<rt::Menu> menu_;
};

// Texts of the frame.
inline constexpr const char* kNoRightsTitle = "警告";
inline constexpr const char* kNoRights = "未找到相应的用户权限，请重新设置用户权限！";
inline constexpr const char* kExitTitle = "退出窗口";
inline constexpr const char* kExitQuestion = "您真的要退出吗?";

}  // namespace toolbar
