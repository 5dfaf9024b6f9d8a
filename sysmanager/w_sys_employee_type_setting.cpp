/*
 * Sets up the shared code item dialog for waiter grades by handing it the table, its code and name
 * columns, the messages and the event to raise in the set-up window.
 */
#include "sysmanager/w_sys_employee_type_setting.h"

#include "runtime/sql/transaction.h"

namespace sysmanager {

w_sys_employee_type_setting::w_sys_employee_type_setting()
    : w_code_item_dialog({"waiter_grade", "等级编号", "服务员等级", "服务员等级添加", "服务员等级修改", "请输入服务员等级编号.",
                          "请输入服务员等级名称.", "您所要添加的服务员等级名称已经存在,请更换!",
                          "您所要添加的服务员等级编号已经存在,请更换!", "新增服务员等级信息出现错误,错误原因",
                          {{"w_sys_employee_setting", "ue_retrieve_grades"}}, true, "添加服务员等级成功",
                          "更新服务员等级成功"}) {
    declareClass("w_sys_employee_type_setting");
    setTitle("服务员等级");
    st_1->setText("等级编号：");
    st_2->setText("等级名称：");
}

// Works in the caller's transaction and commits nothing itself. The first failed update returns -1
// and skips the next; a grade nobody uses changes no rows and still returns 0.
int w_sys_employee_type_setting::carryRename(rt::sql::Transaction& tx, const std::string& was, const std::string& now) {
    // Waiters and the commission rates hold their grade by its name.
    for (const char* sql : {"update waiter set \"服务等级\" = ? where \"服务等级\" = ?",
                            "update commission_rate set \"服务等级\" = ? where \"服务等级\" = ?"})
        if (tx.execute(sql, {rt::Value(now), rt::Value(was)}) == -1) return -1;
    return 0;
}

}  // namespace sysmanager
