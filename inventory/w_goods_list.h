// The goods grid lists (the goods master, the goods-in and goods-out lists, the negative-stock list): one
// grid `dw_1` on the shared transaction filled on open, a click that makes a row current, Enter moving on
// like Tab up to a last column and back to the first; the query, the export, the delete and the item-error
// message are the grid list's (widgets/w_grid_list.h).
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "inventory/goods_list_grid.h"
#include "runtime/dw/controls.h"
#include "widgets/w_grid_list.h"

namespace inventory {

inline constexpr const char* kNothingFound = widgets::kGridListNothingFound;
inline constexpr const char* kExported = widgets::kGridListExported;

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
    // The Excel export of the rows and columns shown, under their headings.
    void exportExcel();
};

}  // namespace inventory
