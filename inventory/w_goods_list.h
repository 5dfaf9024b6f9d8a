// The goods grid lists (the goods master, the goods-in and goods-out lists, the negative-stock list): one
// grid `dw_1` on the shared transaction filled on open, a query through the filter window, an Excel
// export of the rows shown, a click that makes a row current, Enter moving on like Tab up to a last
// column and back to the first, and the item-error message naming the column.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace inventory {

inline constexpr const char* kNothingFoundTitle = "提示";
inline constexpr const char* kNothingFound = "没有找到指定条件的客户资料！\r\n现在重新显示所有客户资料！";
inline constexpr const char* kExportedTitle = "成功";
inline constexpr const char* kExported = "存储文件成功!";

// The query by condition of the goods lists: the filter window over the list, a fresh retrieve, the filter
// applied; nothing left shows the message and every row again.
void queryByCondition(rt::dw::DataWindow& dw);

class goods_list_grid : public rt::dw::DataWindow {
public:
    goods_list_grid();
    bool handleKey(int key, int flags) override;
    int lastEnterColumn = 9;  // Enter from this column on goes back to column 1
};

class w_goods_list : public rt::Window {
public:
    w_goods_list();

    rt::CommandButton* cb_查询;
    rt::StaticText* st_1;
    rt::CommandButton* cb_导入excel;
    rt::CommandButton* cb_退出;
    rt::CommandButton* cb_取销;
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::Rectangle* r_1;
    rt::CommandButton* cb_查找;
    rt::dw::DataWindow* dw_上级部门;
    goods_list_grid* dw_1;

    // Retrieves the list afresh (the open and the entry windows' reload).
    void reload();
    // The query: the filter window over the list, a fresh retrieve, the filter applied; nothing left shows
    // the message and every row again.
    void query();
    // The Excel export of the rows shown, with or without a heading row.
    void exportExcel(bool heading);

protected:
    bool exportHeading = false;
};

}  // namespace inventory
