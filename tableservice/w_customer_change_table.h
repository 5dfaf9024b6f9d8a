// Moving an occupied table's bill to a free table: the bill, its lines and the group it heads take the
// target's number, the fee and room-fee line take the target's fee, the target becomes occupied and the
// source free, all in one unit of work.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "widgets/u_dw.h"

namespace tableservice {

class w_customer_change_table : public rt::Window {
public:
    w_customer_change_table();

    rt::SingleLineEdit* sle_1;  // the source table
    rt::SingleLineEdit* sle_2;  // the target table
    widgets::u_dw* dw_1;        // the free tables
    rt::CommandButton* cb_3;    // move
    rt::CommandButton* cb_4;    // close
    rt::CommandButton* cb_5;    // shows the source table
    rt::StaticText* st_1;
    rt::StaticText* st_2;
    rt::GroupBox* gb_1;

    std::string is_source_table;

    void move();

private:
    void openWindow();
};

}  // namespace tableservice
