// Adding users one after another in an entry form: each save writes the form's new row to the users with
// one commit. Opened with the text "new", a successful save offers to prepare the next user (permission
// "1", an empty password, the store number of the operator who is logged in).
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace sysadmin {

class w_user_manage : public rt::Window {
public:
    w_user_manage();

    rt::dw::DataWindow* dw_1;
    rt::CommandButton* cb_1;  // save
    rt::CommandButton* cb_4;  // no action of its own

    // The store number a prepared user gets: the logged-in operator's, read when the window opens.
    std::string is_store;

private:
    void save();
};

inline constexpr const char* kUserSaveFailedTitle = "错误";
inline constexpr const char* kUserSaveFailed = "数据保存出错";
inline constexpr const char* kUserSaved = "数据保存成功";
inline constexpr const char* kUserSavedGoOn = "数据保存成功，是否继续添加？";

}  // namespace sysadmin
