#include "sysmanager/w_sys_bargain_large_setting.h"

#include "runtime/core/system.h"

namespace sysmanager {

w_sys_bargain_large_setting::w_sys_bargain_large_setting()
    : w_code_table({"d_sys_item_category", "item_category", "消费项目类别编号", "消费项目类别名称",
                    "消费项目类别编号不能为空，请填写<消费项目类别编号>再保存!.....",
                    "消费项目类别名称不能为空，请填写<Is_消费项目类别名称>再保存!.....",
                    "<消费项目类别编号 >数据重复，请重新输入!.....", "请不要输入相同的消费项目类别名称!.....",
                    "消费项目类别设置"},
                   2400, 1900) {
    declareClass("w_sys_bargain_large_setting");
    // The consumption items hold their category's code: a new code carries them along, and a category with
    // items is not deleted.
    heldBy({"consumption_item", "xmlb", "个消费项目属于该类别", true});
    // A double-click opens the dialog on the category of the row double-clicked, by its stored name (a name
    // typed there and not yet saved is no stored row); outside the rows it opens nothing.
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        const long row = a.argLong(2);
        if (row < 1 || row > dw_1->RowCount()) return 0L;
        const rt::Value name = dw_1->GetItem(row, "消费项目类别名称", rt::dw::Buffer::Primary, true);
        rt::openWithParm("w_sys_bargain_setting_add", rt::Parm(name.isNull() ? std::string() : name.toString()));
        return 0L;
    });
    // The category dialog asks the list to show its change.
    on("ue_retrieve_list", [this](rt::EventArgs&) {
        dw_1->Retrieve();
        return 0L;
    });
}

}  // namespace sysmanager
