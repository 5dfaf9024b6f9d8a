/*
 * Supplies the shared code item dialog with what it needs to maintain `item_category`: the table,
 * its wording, and the two windows to notify, each paired with the event that makes it reread its
 * list.
 */
#include "sysmanager/w_sys_bargain_setting_add.h"

namespace sysmanager {

w_sys_bargain_setting_add::w_sys_bargain_setting_add()
    : w_code_item_dialog({"item_category", "消费项目类别编号", "消费项目类别名称", "消费项目类别添加",
                          "消费项目类别修改", "请输入消费项目类别编号.", "请输入消费项目类别.",
                          "您所要添加的消费项目类别名称已经存在,请更换!", "您所要添加的消费项目类别编号已经存在,请更换!",
                          "新增消费项目类别信息出现错误,错误原因",
                          {{"w_sys_bargain_large_setting", "ue_retrieve_list"},
                           {"w_sys_bargain_setting", "ue_retrieve_categories"}}}) {
    declareClass("w_sys_bargain_setting_add");
    setTitle("消费项目类别");
    st_1->setText("类别编号：");
    st_2->setText("类别名称：");
}

}  // namespace sysmanager
