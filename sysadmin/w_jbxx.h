// The editable-list ancestor: one list `dw_1` bound to the shared transaction and filled on open, events
// that insert a row, delete the current row and save the list with one commit, Ctrl shortcuts for them
// (in the window and in the list), Enter moving on like Tab, and a close query that guards pending changes.
// A descendant gives `dw_1` its list and the buttons cb_1..cb_3 their actions.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "sysadmin/w_jbxx_list.h"
#include "sysadmin/w_public.h"

namespace sysadmin {

class w_jbxx : public w_public {
public:
    w_jbxx();

    rt::StaticText* st_1;
    rt::CommandButton* cb_4;  // close
    rt::CommandButton* cb_3;  // save (a descendant's action)
    rt::CommandButton* cb_2;  // delete (a descendant's action)
    rt::CommandButton* cb_1;  // insert (a descendant's action)
    w_jbxx_list* dw_1;
    rt::GroupBox* gb_2;
    rt::GroupBox* gb_1;

    // The Ctrl shortcuts: true when the key was one of them (flags exactly Ctrl).
    bool applyShortcut(long key, long flags);

protected:
    // Writes the list's pending changes (the save's step that a descendant may prepare further).
    virtual int updateList();
    // Checked before the save's unit of work opens: false when the list's rows may not be written as they are
    // (the descendant has said why); nothing is written then.
    virtual bool listMayBeSaved() { return true; }
};

inline constexpr const char* kListSavedTitle = "提示";
inline constexpr const char* kListSaved = "数据保存成功!";
inline constexpr const char* kListSaveFailedTitle = "警告!";
inline constexpr const char* kListSaveFailed = "数据保存失败！\r\n有可能是输入的记录重复，请检查！";
inline constexpr const char* kListPendingTitle = "提示!";
inline constexpr const char* kListPending = "数据已更改，是否退出？";

}  // namespace sysadmin
