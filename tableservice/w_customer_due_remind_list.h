// The list of every booking: narrowed with the filter window, saved as an Excel file, and a way to the
// booking management window. It never writes to the database.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"

namespace tableservice {

class w_customer_due_remind_list : public rt::Window {
public:
    w_customer_due_remind_list();

    rt::CommandButton* cb_查询;       // filter window, then re-read
    rt::CommandButton* cb_1;          // opens the booking management window
    rt::StaticText* st_1;
    rt::CommandButton* cb_退出;
    rt::CommandButton* cb_导入excel;  // save as an Excel file
    rt::CommandButton* cb_取销;
    rt::StaticText* st_3;
    rt::Picture* p_1;
    rt::GroupBox* gb_2;
    rt::Rectangle* r_1;
    rt::CommandButton* cb_查找;
    rt::dw::DataWindow* dw_上级部门;
    rt::dw::DataWindow* dw_1;         // the bookings

    void query();
    void exportExcel();
};

inline constexpr const char* kSavedToFile = "存储文件成功!";

}  // namespace tableservice
