// The grid list window: one list `dw_1` with the condition query (the filter window), plain opens of a
// further window, modify by key, a confirmed delete, close and the export to an Excel file; members choose
// which buttons carry which behaviour and add their list's definition. `cb_查找`, `cb_取销`, `dw_上级部门`,
// the labels and the header carry no behaviour.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace widgets {

class w_grid_list : public rt::Window {
public:
    rt::CommandButton* cb_查询;
    rt::CommandButton* cb_1;
    rt::CommandButton* cb_修改;
    rt::StaticText* st_1;
    rt::CommandButton* cb_保存;
    rt::CommandButton* cb_删除;
    rt::CommandButton* cb_退出;
    rt::CommandButton* cb_导入excel;
    rt::CommandButton* cb_取销;
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::Rectangle* r_1;
    rt::CommandButton* cb_查找;
    rt::dw::DataWindow* dw_上级部门;
    rt::dw::DataWindow* dw_1;

    // The behaviours, each as the shape gives it.
    void openListMode();
    void conditionQuery();
    void plainOpen(const std::string& window);
    void modifyByKey(const std::string& keyColumn, const std::string& window);
    void confirmedDelete();
    void exportExcel();

protected:
    w_grid_list(const char* caption, const char* dataObject);

private:
    // Lays the list, the button row and the banner out for the window's size, with the margins it opened with.
    void layout();
    int listRight_ = 0, listGap_ = 0, buttonsBottom_ = 0, exitRight_ = 0;
    std::vector<rt::CommandButton*> buttonRow_;
};

// The condition query of a list: no sort, the filter window on the list (modal), the list read again under
// the filter it left; no row left: "提示" tells so and the filter is cleared.
void conditionQuery(rt::dw::DataWindow& list);
// The export of a list to an Excel file chosen in the save dialog (an existing file only after one yes):
// the columns the list shows, headed as it heads them; "成功" tells when it is written.
void exportExcel(rt::dw::DataWindow& list);
// The confirmed delete of a list: asks, deletes the current row and writes the list's pending changes in
// one unit of work, then reads the list again whatever the answer. `keptBy`, when given, tells inside that
// unit why the row must stay ("" when it may go): the unit then ends with nothing written and the reason
// is told ("注意").
void confirmedDelete(rt::dw::DataWindow& list, const std::function<std::string(long row)>& keptBy = {});

inline constexpr const char* kGridListNothingFound = "没有找到指定条件的客户资料！\r\n现在重新显示所有客户资料！";
inline constexpr const char* kGridListDeleteQuestion = "是否真的删除当前行数据？";
inline constexpr const char* kGridListExported = "存储文件成功!";

}  // namespace widgets
