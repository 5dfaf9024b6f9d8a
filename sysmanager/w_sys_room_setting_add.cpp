/*
 * Sets up the code item dialog for `room_type` with its texts and passes a changed type name on to
 * the tables that carry it.
 */
#include "sysmanager/w_sys_room_setting_add.h"

#include "runtime/sql/transaction.h"
#include "sysmanager/room_type_rename.h"

namespace sysmanager {

w_sys_room_setting_add::w_sys_room_setting_add()
    : w_code_item_dialog({"room_type", "餐厅类型编号", "餐厅类型", "餐厅类型添加", "餐厅类型修改", "请输入餐厅类型编号.",
                          "请输入餐厅类型.", "您所要添加的餐厅类型名称已经存在,请更换!",
                          "您所要添加的餐厅类型编号已经存在,请更换!", "新增餐厅类型信息出现错误,错误原因",
                          {{"w_sys_desk_setting", "ue_retrieve_room_types"}}}) {
    declareClass("w_sys_room_setting_add");
    setTitle("餐厅类型");
    st_1->setText("餐厅类型编号：");
    st_2->setText("餐厅类型：");
}

// The helper's result goes back unchanged, so its way of reporting a failure must stay the one the
// dialog expects.
int w_sys_room_setting_add::carryRename(rt::sql::Transaction& tx, const std::string& was, const std::string& now) {
    return renameRoomTypeOfTables(tx, was, now);
}

}  // namespace sysmanager
