// The operator list: the users in one editable list. Rows are added and edited in place; deleting a user
// through the delete event removes the user's rights rows first (committed on their own) and then the
// user. Passwords typed into the list are stored hashed.
#pragma once

#include <string>

#include "sysadmin/w_jbxx.h"

namespace sysadmin {

class w_rybm : public w_jbxx {
public:
    w_rybm();

    rt::StaticText* st_2;
    rt::StaticText* st_3;
    rt::SingleLineEdit* sle_1;
    rt::Picture* p_1;
    rt::GroupBox* gb_3;

protected:
    int updateList() override;

private:
    // Whether no stored user's id was typed over; if one was, the user is told why (before any unit opens).
    bool storedIdsKept();
    // Whether every user about to be written (row `apart` left out) has a password that may be saved; if
    // not the user is told why (before any unit opens).
    bool passwordsSet(long apart = 0);
    bool listMayBeSaved() override { return storedIdsKept() && passwordsSet(); }
    // The id of the user `row` holds as stored (null for a row not saved yet).
    rt::Value storedId(long row);
    // Whether the stored user of `row` may be deleted; if not the user is told why.
    bool mayDelete(long row);
    // Why the stored user `id` may not be deleted now, read on the shared transaction (inside the delete's
    // unit, so that nobody takes a shift over meanwhile): "" when he may.
    std::string deleteRefusal(const std::string& id);
    void deleteUser();
    void deleteCurrentRow();
    void saveList();
};

inline constexpr const char* kUserListSavedTitle = "数据";
inline constexpr const char* kUserListSaved = "数据保存成功！";
inline constexpr const char* kUserListSaveFailed = "数据保存失败！";
inline constexpr const char* kDeleteUserQuestion = "此操作将直接执行，不需再按保存按钮！\r\n确定删除此用户吗？";
inline constexpr const char* kDeleteRightsFailed = "删除权限表时发生错误，请重新登陆后重试！";
// A stored user's shift and cash records stay under his id: it is never typed over, and he is not deleted
// while he holds a shift (on duty, its cash in his hands), which no other user could then hand over.
inline std::string recordsKeptUnder(const std::string& stored) {
    return "其权限、交班和营业款记录都记在<" + stored + ">下";
}
inline std::string userIdKept(const std::string& stored) {
    return "已保存用户的编号不能修改：" + recordsKeptUnder(stored) + "。请改回原编号，或新增用户!";
}
inline std::string userOnDutyKept(const std::string& stored) {
    return "<" + stored + ">正当班，不能删除：" + recordsKeptUnder(stored) + "。请先交班，再删除该用户!";
}
inline constexpr const char* kDutyUnread = "读取用户的当班状态失败，不能删除!";
inline constexpr const char* kDeleteRowQuestion = "是否真的删除当前行数据？";
// The built-in administrator and the operator logged in stay: without them nobody may be left who can log
// in, or lift the screen lock.
inline constexpr const char* kDeleteAdminRefused = "admin是系统内置的管理员，不能删除！";
inline constexpr const char* kDeleteOperatorRefused = "不能删除当前登录的操作员！";

}  // namespace sysadmin
