// The rights window: the users in a list, the main menu (its separators aside) as a tree of check boxes
// for the selected user, and the user's four extra rights. Saving replaces the user's rights rows and extra rights at once.
// The rights of "admin" are never changed here and "sys" is not listed.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/core/controls.h"
#include "runtime/core/menu.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "sysadmin/u_tv.h"

namespace sysadmin {

class w_user_manage_qx : public rt::Window {
public:
    w_user_manage_qx();

    rt::StaticText* st_1;
    rt::Picture* p_1;
    rt::SingleLineEdit* sle_1;
    rt::StaticText* st_3;
    rt::CommandButton* cb_2;
    rt::CommandButton* cb_1;
    rt::CheckBox* cbx_4;
    rt::CheckBox* cbx_2;
    rt::CheckBox* cbx_3;
    rt::CheckBox* cbx_1;
    rt::GroupBox* gb_1;
    rt::dw::DataWindow* dw_1;
    u_tv* tv_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_3;
    rt::Control* uo_1 = nullptr;  // the toolbar, when its class is registered
    rt::GroupBox* gb_4;

    std::string is_user_id;
    std::string is_menu_name;
    std::shared_ptr<rt::Menu> im_main_menu;
    std::unique_ptr<rt::dw::DataStore> ids_right;
    long il_level = 0;
    std::string is_parent_name;
    rt::TreeViewItem itvi_item;

    // Saves the selected user's rights rows and extra rights (the menu's and toolbar's 保存).
    void ue_save();
    bool wf_clear_tree(rt::TreeView& tv);
    void wf_build_tree(rt::Menu& m);
    long wf_find_item_by_name(rt::TreeView& tv, const std::string& name);
    void wf_add_right_row(rt::dw::Engine& ds, const std::string& itemName, const std::string& itemText,
                          const std::string& abled);
    void wf_check_all();
    void wf_enable_menu_items(rt::Menu& m);
    int wf_count_items(rt::TreeView& tv);
    void wf_show_rights();

private:
    // The menu tree's handles by item name (the first item of a name), kept with the tree: finding an item
    // by a scan of the tree made opening and showing a user quadratic in the menu's size.
    std::unordered_map<std::string, long> handleByName_;

    void onOpen();
    void selectUser(long row);
    void retrieveRights();
    // Whether the selected user's stored rows grant the node `itemName` (its first row decides).
    bool storedGrant(const std::string& itemName);
    void showExtraRights();
    // Writes the tree's rows (and the extra rights when asked) for the selected user in one unit.
    void saveRights(bool withExtraRights);
    void onTreeClicked(long handle);
    void setState(long handle, int index);
    void layout();
    // The ticks of the tree and the extra rights as they stand, and as they stood when the user's rights
    // were last shown or saved: a difference is what the close question asks for.
    std::string ticks() const;
    std::string shownTicks_;
};

inline constexpr const char* kNoUsersTitle = "提示";
inline constexpr const char* kNoUsers = "没有操作员，请先在用户管理中添加软件使用用户";
inline constexpr const char* kAdminRefusal = "不能修改管理员权限！";
inline constexpr const char* kRightsSaved = "用户权限更新成功!";
inline constexpr const char* kRightsSaveFailedTitle = "错误";
inline constexpr const char* kRightsSaveFailed = "数据库错误,不能存盘!";

}  // namespace sysadmin
